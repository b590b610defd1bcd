#pragma once

#include <optional>

#include "platform/base/math.h"
#include "platform/engine/scene/component.h"

namespace tamrik::engine {
class Camera;
}

namespace tamrik::canvas {

/// Indexes a vector.
enum Axis { Horizontal, Vertical };

/// An object's rectangle, placed within its parent's. It stands beside the object's transform and
/// shares the local x and y with it: moving either moves both. Every value must be finite.
class RectTransform final : public engine::Component {
 public:
  /// Adds one if the object has none.
  static RectTransform& Of(engine::SceneObject& object);

  /// The corners of the part of the parent's rectangle that this one follows, as shares of it.
  Vector2 AnchorMin() const { return _anchorMin; }
  Vector2 AnchorMax() const { return _anchorMax; }
  /// The point of this rectangle, as shares of it, that is the object's origin.
  Vector2 Pivot() const { return _pivot; }
  /// How much larger it is than the space between its anchors.
  Vector2 SizeDelta() const { return _sizeDelta; }
  /// From `AnchorPoint` to the pivot.
  Vector2 AnchoredPosition();
  void SetAnchorMin(Vector2 anchor) { Change(_anchorMin, anchor); }
  void SetAnchorMax(Vector2 anchor) { Change(_anchorMax, anchor); }
  void SetPivot(Vector2 pivot) { Change(_pivot, pivot); }
  void SetSizeDelta(Vector2 size) { Change(_sizeDelta, size); }
  void SetAnchoredPosition(Vector2 position) { Change(_anchoredPosition, position); }

  /// From each anchor to its corner of the rectangle. Setting one leaves the other.
  Vector2 OffsetMin() { return AnchoredPosition() - _sizeDelta * _pivot; }
  Vector2 OffsetMax() { return AnchoredPosition() + _sizeDelta * (1.0f - _pivot); }
  void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
  void SetOffsetMax(Vector2 offset) { SetOffsets(OffsetMin(), offset); }

  /// Sets the anchors, and has the rectangle fill the space between them.
  void Stretch(Vector2 anchorMin = {0, 0}, Vector2 anchorMax = {1, 1});
  /// Keeps the anchors.
  void SetSize(Axis axis, float size);
  /// Anchors it to the parent's left or top edge, `inset` away from that.
  void SetInsetAndSize(Axis axis, float inset, float size);

  /// In the object's own space.
  Rect GetRect();
  /// In the parent's space: the point between the anchors that corresponds to the pivot.
  Vector2 AnchorPoint() const;

  /// Where a point of the screen meets the rectangle's plane, seen straight on or through `camera`.
  std::optional<Vector3> ScreenToWorldPoint(Vector2 screen, const engine::Camera* camera = nullptr);
  std::optional<Vector2> ScreenToLocalPoint(Vector2 screen);

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override { Place(); }

  void Change(Vector2& setting, Vector2 value);
  void SetOffsets(Vector2 min, Vector2 max);
  /// Takes over a parent or a position that was given to the transform.
  void FollowTransform();
  /// Works out the rectangle, moves the transform, and does the same for the children.
  void Place();
  Rect ReadParentRect() const;

  Vector2 _anchorMin{0.5f}, _anchorMax{0.5f}, _pivot{0.5f};
  Vector2 _anchoredPosition{0}, _sizeDelta{100};

  Rect _rect, _parentRect;
  int _parentId = -1;          ///< of the transform that `_parentRect` belongs to; 0 for none
  Vector2 _placedPosition{0};  ///< the local position that matches `_anchoredPosition`
};

}  // namespace tamrik::canvas
