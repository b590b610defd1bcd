/*
 * Keeps a rectangle and its object's transform in step. The setters go through `Change`, which
 * first takes over any move made on the transform and then calls `Place`. That works out the local
 * position and the rectangle, and passes a changed rectangle on to the children and the layout
 * queue. `_placedPosition` and `_parentId` record what the last placement was based on, which is
 * how a later call notices that the transform was moved or given another parent.
 */
#include "platform/canvas/rect_transform.h"

#include <cmath>
#include <utility>

#include <glm/common.hpp>

#include "platform/base/error.h"
#include "platform/canvas/layout/layout_queue.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/scene_object.h"

namespace tamrik::canvas {
namespace {

int ParentIdOf(const engine::Transform& transform) {
  return transform.Parent() ? transform.Parent()->InstanceId() : 0;
}

Vector2 With(Vector2 vector, Axis axis, float value) {
  vector[axis] = value;
  return vector;
}

}  // namespace

RectTransform& RectTransform::Of(engine::SceneObject& object) {
  return *object.GetOrAddComponent<RectTransform>();
}

Vector2 RectTransform::AnchoredPosition() {
  FollowTransform();
  return _anchoredPosition;
}

void RectTransform::Stretch(Vector2 anchorMin, Vector2 anchorMax) {
  SetAnchorMin(anchorMin);
  SetAnchorMax(anchorMax);
  SetOffsets({0, 0}, {0, 0});
}

void RectTransform::SetSize(Axis axis, float size) {
  FollowTransform();
  // With a parent 400 wide and anchors at 0.25 and 0.75 this is 200, so a size of 250 becomes a
  // size delta of 50.
  const float betweenAnchors = (_parentRect.Size() * (_anchorMax - _anchorMin))[axis];
  SetSizeDelta(With(_sizeDelta, axis, size - betweenAnchors));
}

void RectTransform::SetInsetAndSize(Axis axis, float inset, float size) {
  const float edge = axis == Horizontal ? 0 : 1;
  // An inset of 10, a size of 100 and a pivot of 0.5 give 60 from the left edge, or -60 from the
  // top edge, as y points up.
  const float toPivot =
      axis == Horizontal ? inset + size * _pivot.x : -inset - size * (1 - _pivot.y);
  SetAnchorMin(With(_anchorMin, axis, edge));
  SetAnchorMax(With(_anchorMax, axis, edge));
  SetSizeDelta(With(_sizeDelta, axis, size));
  // Comes last, since the calls above have by then taken over any move of the transform; read
  // earlier, the other axis could be put back to an outdated value.
  SetAnchoredPosition(With(_anchoredPosition, axis, toPivot));
}

Rect RectTransform::GetRect() {
  FollowTransform();
  return _rect;
}

Vector2 RectTransform::AnchorPoint() const {
  // For a parent's rectangle from -200 to 200, anchors at 0 and 1 and a pivot of 0.25, this is
  // -100.
  return _parentRect.Min() + _parentRect.Size() * glm::mix(_anchorMin, _anchorMax, _pivot);
}

std::optional<Vector3> RectTransform::ScreenToWorldPoint(Vector2 screen,
                                                         const engine::Camera* camera) {
  const Ray ray = camera ? camera->ScreenPointToRay(screen) : Ray{{screen, 0}};
  const Vector3 normal = GetTransform().Forward();
  const float distance =
      glm::dot(GetTransform().Position() - ray.origin, normal) / glm::dot(ray.direction, normal);
  // A ray parallel to the plane divides by zero, and the result isn't finite. Through a camera, a
  // plane behind the ray's origin doesn't count either.
  if (!std::isfinite(distance) || (camera && distance < 0)) return std::nullopt;
  return ray.origin + ray.direction * distance;
}

std::optional<Vector2> RectTransform::ScreenToLocalPoint(Vector2 screen) {
  const auto world = ScreenToWorldPoint(screen);
  if (!world) return std::nullopt;
  return GetTransform().InverseTransformPoint(*world);
}

void RectTransform::Awake() {
  if (Owner().GetComponent<RectTransform>().get() == this) return;
  throw Error("'{}' has a rectangle transform already", Name());
}

void RectTransform::OnEnable() {
  Place();
  LayoutQueue::MarkChanged(Owner());
}

void RectTransform::OnDisable() { LayoutQueue::MarkChanged(Owner()); }

void RectTransform::Change(Vector2& setting, Vector2 value) {
  if (!IsFinite(value)) {
    throw Error("the rectangle of '{}' must be finite", Name());
  }
  // Must come before the new value is stored: otherwise `Place` would find the transform moved and
  // overwrite a new anchored position, or read the move against the new anchors.
  FollowTransform();
  if (std::exchange(setting, value) != value) Place();
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
  SetSizeDelta(max - min);
  // Offsets of 10 and -10 with a pivot of 0.5 give a size delta of -20 and a position of 0: 10
  // smaller on either side.
  SetAnchoredPosition(min + (max - min) * _pivot);
}

void RectTransform::FollowTransform() {
  const engine::Transform& transform = GetTransform();
  if (ParentIdOf(transform) != _parentId || Vector2(transform.LocalPosition()) != _placedPosition) {
    Place();
  }
}

void RectTransform::Place() {
  engine::Transform& transform = GetTransform();
  // This can make the parent place itself and, with it, this very child, so the transform's
  // position is read only afterwards.
  const Rect parentRect = ReadParentRect();
  // Under a new parent the local position already counts in that parent's space, so the old
  // rectangle must not be used to read it.
  if (std::exchange(_parentId, ParentIdOf(transform)) != ParentIdOf(transform)) {
    _parentRect = parentRect;
  }
  // A move of the transform counts within the parent's rectangle as it was then.
  const Vector3 local = transform.LocalPosition();
  if (Vector2(local) != _placedPosition) _anchoredPosition = Vector2(local) - AnchorPoint();
  _parentRect = parentRect;

  const Vector2 position = AnchorPoint() + _anchoredPosition;
  _placedPosition = local;
  transform.SetLocalPosition({position, local.z});
  // Lets `FollowTransform` tell this move from one made by others. The children below ask for this
  // rectangle, which would otherwise place it again.
  _placedPosition = position;

  const Vector2 size = _parentRect.Size() * (_anchorMax - _anchorMin) + _sizeDelta;
  const Rect rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
  // Children depend on this rectangle in its own space, so a mere move ends here. The new value is
  // stored before the loop because the children read it.
  if (std::exchange(_rect, rect) == rect) return;
  LayoutQueue::MarkChanged(Owner());
  for (const auto& child : transform.Children()) {
    if (const auto childRect = child->GetComponent<RectTransform>()) childRect->Place();
  }
}

Rect RectTransform::ReadParentRect() const {
  const engine::Transform* parent = GetTransform().Parent();
  const auto parentRect = parent ? parent->Owner().GetComponent<RectTransform>() : nullptr;
  // Goes through `GetRect`, so that a parent whose own transform was moved catches up first.
  return parentRect ? parentRect->GetRect() : Rect();
}

}  // namespace tamrik::canvas
