/*
 * Keeps a list of child objects in step with the skeleton's bones. `Follow` runs at each late
 * update and before the list is handed out. It rebinds the children when the data changes, then
 * places each object by the bone at the same index.
 */
#include "platform/skeleton/components/bone_utility.h"

#include <cmath>
#include <map>

#include "platform/skeleton/components/skeleton_player.h"

namespace tamrik::skeleton {
namespace {

/// A transform cannot shear; it mirrors by a negative y scale.
void Place(engine::Transform& transform, const Affine& bone, float unitScale) {
  const Vector2 position = bone.origin * unitScale;
  const Vector2 scale(glm::length(bone.axes[0]), glm::length(bone.axes[1]));
  // The sum is not finite if any term is not, so one test covers all four; the object then stays
  // as it was.
  if (!std::isfinite(position.x + position.y + scale.x + scale.y)) return;
  transform.SetLocalPosition({position, 0});
  transform.SetLocalEulerAngles({0, 0, AngleOf(bone.axes[0])});
  transform.SetLocalScale({scale.x, Mirrors(bone.axes) ? -scale.y : scale.y, 1});
}

}  // namespace

std::vector<Ref<engine::SceneObject>> BoneUtility::BoneObjects() {
  Follow();
  return _boneObjects;
}

void BoneUtility::Follow() {
  const auto player = Owner().GetComponent<SkeletonPlayer>();
  // `HasSkeleton` is asked first because `GetSkeleton` throws without a data asset.
  if (!player || !player->HasSkeleton()) return;
  const auto skeleton = player->GetSkeleton();
  // `_boundData` shares ownership, so the old data's address cannot be reused while it is held,
  // and comparing pointers is enough.
  if (skeleton->data != _boundData) {
    BindChildren(*skeleton->data);
    _boundData = skeleton->data;
  }
  for (int bone = 0; bone < std::ssize(_boneObjects); ++bone) {
    if (const auto object = _boneObjects[bone].Lock()) {
      Place(object->GetTransform(), skeleton->BoneTransform(bone), player->UnitScale());
    }
  }
}

void BoneUtility::BindChildren(const SkeletonData& data) {
  std::map<std::string, Ref<engine::SceneObject>> children;
  // `emplace` keeps the first of several children with the same name.
  for (const auto& child : GetTransform().Children()) children.emplace(child->Name(), child);

  const auto create =
      Owner().IsInScene() ? engine::SceneObject::Create : engine::SceneObject::CreateDetached;
  std::vector<Ref<engine::SceneObject>> objects;
  for (const BoneData& bone : data.bones) {
    const auto found = children.find(bone.name);
    objects.push_back(found != children.end() ? found->second : create(bone.name, &GetTransform()));
  }
  _boneObjects = std::move(objects);
}

}  // namespace tamrik::skeleton
