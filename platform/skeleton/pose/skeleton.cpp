/*
 * Holds the changeable state of one figure over its shared data, and works out where its vertices
 * go. Poses, settings and slots are set first; `UpdateWorldTransform` then places the bones and
 * runs the active constraints, and the methods that give transforms, vertices and bounds read the
 * result. They therefore show a changed pose only after that call, while flips are applied on
 * reading and need no update. `UpdateCache` must run again when the current skin's lists of bones
 * or constraints change; `SetSkin` does this itself.
 */
#include "platform/skeleton/pose/skeleton.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/common.hpp>

#include "platform/base/error.h"
#include "platform/skeleton/pose/constraints.h"

namespace tamrik::skeleton {

// `data` is declared before the other members because they are built from it, and `bones` keeps a
// reference into it. The cache has to be filled before the first update, which runs the
// constraints listed there.
Skeleton::Skeleton(std::shared_ptr<SkeletonData> skeletonData)
    : data(std::move(skeletonData)),
      bones(*data),
      slots(data->slots.size()),
      drawOrder(data->slots.size()),
      ikSettings(data->ikConstraints.size()),
      transformMixes(data->transformConstraints.size()) {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
  UpdateCache();
  UpdateWorldTransform();
}

void Skeleton::SetBonesToSetupPose() {
  for (int bone = 0; bone < bones.Count(); ++bone) bones[bone].pose = data->bones[bone].setup;
  // Writes over existing elements, so `ikSettings` must keep one entry for each constraint in the
  // data.
  std::ranges::transform(data->ikConstraints, ikSettings.begin(), &IkConstraintData::setup);
  std::ranges::transform(data->transformConstraints, transformMixes.begin(),
                         &TransformConstraintData::setup);
}

void Skeleton::SetSlotsToSetupPose() {
  ResetDrawOrder();
  for (int slot = 0; slot < std::ssize(slots); ++slot) {
    slots[slot].color = data->slots[slot].color;
    slots[slot].Show(GetAttachment(slot, data->slots[slot].attachmentName));
    // `Show` leaves the deform alone when the attachment stays the same, so it is cleared here
    // too.
    slots[slot].deform.clear();
  }
}

void Skeleton::ResetDrawOrder() { std::iota(drawOrder.begin(), drawOrder.end(), 0); }

void Skeleton::UpdateCache() {
  ActivateBones();
  ActivateConstraints();
}

void Skeleton::ActivateBones() {
  for (int bone = 0; bone < bones.Count(); ++bone)
    bones[bone].active = !data->bones[bone].needsSkin;
  if (!_skin) return;
  for (int bone : _skin->bones) {
    // A listed bone switches on its whole chain of ancestors, even those that need a skin and are
    // not listed.
    for (; bone != notFound; bone = data->bones[bone].parent) bones[bone].active = true;
  }
}

void Skeleton::ActivateConstraints() {
  const auto activate = [&](const auto& constraints, std::vector<int> Skin::*listed, bool isIk) {
    for (int i = 0; i < std::ssize(constraints); ++i) {
      const ConstraintData& constraint = constraints[i];
      const bool inSkin = _skin && std::ranges::count((*_skin).*listed, i) > 0;
      // An inactive target rules a constraint out even if the skin lists it.
      if (bones[constraint.target].active && (inSkin || !constraint.needsSkin)) {
        _constraints.push_back({constraint.order, isIk, i});
      }
    }
  };
  _constraints.clear();
  activate(data->ikConstraints, &Skin::ikConstraints, true);
  activate(data->transformConstraints, &Skin::transformConstraints, false);
  // The sort is stable, so at equal `order` IK constraints run before transform constraints, and
  // each kind keeps the order of the data.
  std::ranges::stable_sort(_constraints, {}, &ActiveConstraint::order);
}

void Skeleton::UpdateWorldTransform() {
  bones.PlaceAll();
  // Each constraint starts from the bones as the ones before it left them, so the order changes
  // the result.
  for (const auto [order, isIk, index] : _constraints) {
    if (isIk) {
      ApplyIk(bones, data->ikConstraints[index], ikSettings[index]);
    } else {
      ApplyTransform(bones, data->transformConstraints[index], transformMixes[index]);
    }
  }
}

Affine Skeleton::BoneTransform(int bone) const {
  const Affine& world = bones[bone].world;
  return {{world.axes[0] * Flip(), world.axes[1] * Flip()}, world.origin * Flip()};
}

const Attachment* Skeleton::DrawnIn(int slot) const {
  const Attachment* attachment = slots[slot].Shown();
  const bool drawn = attachment && attachment->page && bones[data->slots[slot].bone].active;
  return drawn ? attachment : nullptr;
}

void Skeleton::PlaceVertices(int slot, std::span<Vector2> vertices) const {
  const Shape& shape = *slots[slot].Shown()->shape;
  const std::vector<Vector2>& deform = slots[slot].deform;
  // `i` counts points of the shape. With influences there is one point for each influence, not for
  // each vertex, and `deform` follows the same count.
  const auto point = [&](size_t i) {
    return deform.empty() ? shape.points[i] : shape.points[i] + deform[i];
  };

  if (shape.influences.empty()) {
    const Affine transform = BoneTransform(data->slots[slot].bone);
    for (size_t i = 0; i < shape.points.size(); ++i) vertices[i] = transform(point(i));
    return;
  }
  // Each influence adds its share to a vertex, so the sums must start from zero. Weights 0.75 and
  // 0.25 on bones that put x at 10 and 20 give 7.5 + 5 = 12.5.
  std::ranges::fill(vertices, Vector2{});
  for (size_t i = 0; i < shape.influences.size(); ++i) {
    const auto [vertex, bone, weight] = shape.influences[i];
    vertices[vertex] += bones[bone].world(point(i)) * Flip() * weight;
  }
}

Rect Skeleton::GetBounds() const {
  // The bounds start inside out, so the first vertex sets both. If nothing is drawn, `min.x` stays
  // above `max.x` and the result is an empty `Rect`.
  Vector2 min(INFINITY);
  Vector2 max(-INFINITY);
  std::vector<Vector2> vertices;
  for (const int slot : drawOrder) {
    const Attachment* attachment = DrawnIn(slot);
    if (!attachment) continue;
    vertices.resize(attachment->shape->vertexCount);
    PlaceVertices(slot, vertices);
    for (const Vector2 vertex : vertices) {
      min = glm::min(min, vertex);
      max = glm::max(max, vertex);
    }
  }
  return min.x <= max.x ? Rect{min.x, min.y, max.x - min.x, max.y - min.y} : Rect{};
}

void Skeleton::SetSkin(std::shared_ptr<Skin> skin) {
  // Goes first, so that slots are back to showing attachments that the old skin may know by name.
  RemoveCustomSkin();
  for (int slot = 0; skin && slot < std::ssize(slots); ++slot) {
    const std::string* name =
        _skin ? _skin->NameOf(slot, slots[slot].Shown()) : &data->slots[slot].attachmentName;
    // A slot keeps what it shows if the old skin has no name for it, as with an attachment of the
    // default skin, or if the new skin has nothing under that name. A null `skin` skips the loop,
    // so then every slot does.
    if (auto attachment = name ? skin->GetAttachment(slot, *name) : nullptr) {
      slots[slot].Show(std::move(attachment));
    }
  }
  // Replaced only now, because the loop looks up names in the old skin.
  _skin = std::move(skin);
  UpdateCache();
}

const std::shared_ptr<Skin>& Skeleton::GetCustomSkin() {
  if (!customskin) customskin = std::make_shared<Skin>("CustomSkin");
  return customskin;
}

void Skeleton::RemoveCustomSkin() {
  // Taken out of the member first, so that `GetAttachment` below finds what lies beneath the
  // custom skin. The local pointer also keeps the names alive while they are in use.
  const std::shared_ptr<Skin> removed = std::move(customskin);
  if (!removed) return;
  for (int slot = 0; slot < std::ssize(slots); ++slot) {
    if (const std::string* name = removed->NameOf(slot, slots[slot].Shown())) {
      slots[slot].Show(GetAttachment(slot, *name));
    }
  }
  // Empties the skin for other holders of the pointer too.
  removed->Clear();
}

std::shared_ptr<const Attachment> Skeleton::GetAttachment(
    int slot, std::optional<std::string_view> name) const {
  if (!name) throw Error("attachmentName cannot be null.");
  for (const Skin* skin : {customskin.get(), _skin.get(), data->defaultSkin.get()}) {
    if (auto attachment = skin ? skin->GetAttachment(slot, *name) : nullptr) return attachment;
  }
  return nullptr;
}

void Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
  const int slot = SlotIndex(slotName);
  // Looked up before the slot is touched, so a failure leaves it as it was.
  auto attachment = GetAttachment(slot, attachmentName);
  if (!attachment && !attachmentName.empty()) {
    throw Error("the slot '{}' has no attachment '{}'", slotName, attachmentName);
  }
  slots[slot].Show(std::move(attachment));
}

int Skeleton::BoneIndex(std::string_view name) const {
  const int bone = IndexOf(data->bones, name);
  if (bone == notFound) throw Error("the skeleton has no bone '{}'", name);
  return bone;
}

int Skeleton::SlotIndex(std::string_view name) const {
  const int slot = IndexOf(data->slots, name);
  if (slot == notFound) throw Error("the skeleton has no slot '{}'", name);
  return slot;
}

}  // namespace tamrik::skeleton
