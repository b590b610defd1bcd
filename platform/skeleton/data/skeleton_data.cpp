/*
 * Finds skins and animations by exact name, scanning from the front, so the first of two equal
 * names wins. The `Find` pair turns `notFound` into null, and the `Get` pair calls it and throws
 * an `Error` with the missing name instead of returning null.
 */
#include "platform/skeleton/data/skeleton_data.h"

#include "platform/base/error.h"
#include "platform/skeleton/animation/animation.h"

namespace tamrik::skeleton {

std::shared_ptr<Skin> SkeletonData::FindSkin(std::string_view name) const {
  const int index = IndexOf(skins, name);
  return index == notFound ? nullptr : skins[index];
}

std::shared_ptr<const Animation> SkeletonData::FindAnimation(std::string_view name) const {
  const int index = IndexOf(animations, name);
  return index == notFound ? nullptr : animations[index];
}

std::shared_ptr<Skin> SkeletonData::GetSkin(std::string_view name) const {
  if (auto skin = FindSkin(name)) return skin;
  throw Error("the skeleton has no skin '{}'", name);
}

std::shared_ptr<const Animation> SkeletonData::GetAnimation(std::string_view name) const {
  if (auto animation = FindAnimation(name)) return animation;
  throw Error("the skeleton has no animation '{}'", name);
}

}  // namespace tamrik::skeleton
