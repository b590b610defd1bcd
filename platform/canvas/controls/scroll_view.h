#pragma once

#include <array>

#include "platform/canvas/controls/scroll_axis.h"
#include "platform/canvas/controls/scrollbar.h"

namespace tamrik::canvas {

/// Moves its content under a finger, and lets it coast afterwards, by unscaled time. It neither
/// clips nor catches touches by itself: give its object a `RectMask` and an `Image`.
class ScrollView : public Element,
                   public ScrollSettings,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
 public:
  /// (0, 0) shows the content's bottom left and (1, 1) its top right. Along an axis with nothing to
  /// scroll it is 0.
  Vector2 NormalizedPosition();
  /// Moves the content at once, which stops it along that axis. `onValueChanged` follows in the
  /// late update.
  void SetNormalizedPosition(Axis axis, float position);

  void OnInitializePotentialDrag(const PointerEventData& event) override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  ///< with none, its own rectangle
  bool horizontal = true, vertical = true;
  Ref<Scrollbar> horizontalScrollbar, verticalScrollbar;
  Vector2 velocity{};  ///< of the content, in units a second

  /// With the normalised position, in the late update of a frame in which the content has moved or
  /// it or the view has been resized.
  Event<Vector2> onValueChanged;

 protected:
  void OnDisable() override;
  void LateUpdate() override;

 private:
  using Axes = std::array<ScrollAxis, 2>;

  struct Drag {
    int pointerId;
    Vector2 pointer;   ///< on the screen
    Vector2 wanted;    ///< where the content would be if it had no ends
    Vector2 shown;     ///< where the drag last put it
    Vector2 moved{0};  ///< in this frame
  };

  bool Scrolls(Axis axis) const { return axis == Horizontal ? horizontal : vertical; }
  const Ref<Scrollbar>& ScrollbarOf(Axis axis) const {
    return axis == Horizontal ? horizontalScrollbar : verticalScrollbar;
  }
  /// The content's limits, as anchored positions.
  Axes MeasureAxes() const;
  /// A point of the world in the space that the content moves in.
  Vector2 BesideContent(Vector3 world) const;
  void Move(const Axes& axes, float seconds);
  void Report(const Axes& axes);

  std::optional<Drag> _drag;
  std::optional<std::pair<Vector2, Axes>> _reported;
};

}  // namespace tamrik::canvas
