#pragma once

#include <memory>
#include <string>

#include "platform/base/json_fwd.h"
#include "platform/skeleton/data/skeleton_data.h"

namespace tamrik::skeleton {

/// Reads skeleton JSON against an atlas, which must outlive the reader. Every name, index and count
/// is checked, and a failure leaves what was passed in as it was.
class SkeletonReader {
 public:
  /// Lengths are multiplied by `scale`.
  SkeletonReader(const Atlas& atlas, float scale) : _atlas(atlas), _scale(scale) {}

  std::shared_ptr<SkeletonData> ReadSkeletonData(const Json& map) const;

  /// Adds the document's skins to loaded data. The first is called `skinName`; each further one
  /// appends "_" and the number added so far to the name before it. A name that the data already
  /// has is passed over. False if there is no name or no "skins".
  bool ReadSkinData(const Json& map, SkeletonData& skeletonData, std::string skinName) const;

  /// Builds one attachment, with the atlas region `path` as its image, for a slot of `skin`; it is
  /// not put there. Null if `map` or `skin` is, or `name` is empty.
  std::shared_ptr<const Attachment> CreateAttachment(const Json& map, const Skin* skin,
                                                     int slotIndex, const std::string& name,
                                                     const std::string& path,
                                                     const SkeletonData& skeletonData) const;

 private:
  const Atlas& _atlas;
  float _scale;
};

}  // namespace tamrik::skeleton
