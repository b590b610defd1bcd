#pragma once

#include "platform/engine/scene/scene_object.h"

namespace tamrik::skeleton {

class SkeletonPlayer;
struct SkeletonData;

/// Has a child object follow each bone of the skeleton on its object: the child of the bone's name,
/// which it makes if there is none. A child whose bone goes with a change of data stays where it
/// is, with all that hangs on it.
class BoneUtility final : public engine::Component {
 public:
  /// In the order of the bones.
  std::vector<Ref<engine::SceneObject>> BoneObjects();

 private:
  void LateUpdate() override { Follow(); }

  void Follow();
  void BindChildren(const SkeletonData& data);

  std::shared_ptr<const SkeletonData> _boundData;
  std::vector<Ref<engine::SceneObject>> _boneObjects;
};

}  // namespace tamrik::skeleton
