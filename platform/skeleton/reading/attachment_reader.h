#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/skeleton/data/skeleton_data.h"
#include "platform/skeleton/reading/json_view.h"

namespace tamrik::skeleton {

/// Builds attachments for the skeletons of one data, whose bones have been read.
class AttachmentReader {
 public:
  /// Gives the attachment that a linked mesh's JSON names as its parent, or null.
  using FindParent = std::function<std::shared_ptr<const Attachment>(const JsonView& linkedMesh)>;

  AttachmentReader(const Atlas& atlas, const SkeletonData& data, float scale, FindParent findParent)
      : _atlas(atlas), _data(data), _scale(scale), _findParent(std::move(findParent)) {}

  static bool IsLinkedMesh(const JsonView& json);

  /// The image is the atlas region `path`.
  std::shared_ptr<const Attachment> Read(const JsonView& json, std::string name,
                                         const std::string& path) const;

 private:
  Shape ReadVertices(const JsonView& json, int vertexCount) const;
  void ReadInfluences(const JsonView& vertices, Shape& shape) const;
  Shape ReadMesh(const JsonView& json) const;
  std::shared_ptr<const Shape> LinkMesh(const JsonView& json) const;

  const Atlas& _atlas;
  const SkeletonData& _data;
  float _scale;
  FindParent _findParent;
};

}  // namespace tamrik::skeleton
