#pragma once

#include <memory>
#include <vector>

#include "platform/base/bounds.h"
#include "platform/base/object.h"

namespace tamrik::quadtree {

/// What the map knows of an object, whether or not the scene holds it.
struct ObjData {
  int rid = 0;  ///< The scripts' own id.
  Vector3 pos{};
  Quaternion rot = noRotation;
  Vector3 scale{1};
  Vector3 size{};  ///< Of the model, at scale 1.

  /// The rotation does not count.
  Bounds GetObjBounds() const { return {pos, scale * size}; }
};

/// An asset that carries records, for scripts to feed into a map.
struct ObjDataContainer final : Object {
  std::vector<std::shared_ptr<ObjData>> objDatas;
};

}  // namespace tamrik::quadtree
