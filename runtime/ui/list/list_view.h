#pragma once

#include "platform/canvas/controls/scroll_view.h"
#include "platform/canvas/layout/layout_element.h"
#include "platform/canvas/layout/layout_group.h"
#include "runtime/ui/list/cell_view.h"
#include "runtime/ui/list/small_list.h"
#include "runtime/ui/list/tween.h"

namespace tamrik {

class ListView;

using CellViewVisibilityChangedDelegate = Callback<void(CellView* cellView)>;
using CellViewWillRecycleDelegate = Callback<void(CellView* cellView)>;
using ScrollerScrolledDelegate =
    Callback<void(ListView* scroller, Vector2 val, float scrollPosition)>;
using ScrollerSnappedDelegate =
    Callback<void(ListView* scroller, int32_t cellIndex, int32_t dataIndex, CellView* cellView)>;
using ScrollerScrollingChangedDelegate = Callback<void(ListView* scroller, bool scrolling)>;
using ScrollerTweeningChangedDelegate = Callback<void(ListView* scroller, bool tweening)>;
using CellViewInstantiated = Callback<void(ListView* scroller, CellView* cellView)>;
using CellViewReused = Callback<void(ListView* scroller, CellView* cellView)>;

/// Turns the scroll view on its object into a list of cells along one axis, of which only those in
/// view, and a margin around it, are active. A cell that leaves the range is deactivated and kept,
/// and handed out again for the next template with its identifier. In loop mode the data is
/// repeated several times, and the position jumps back or forth by one copy whenever it passes a
/// trigger, so that the list has no ends.
///
/// A cell index counts entries of the size and offset arrays; a data index counts the data source's
/// entries. They differ only in loop mode, where the data index is the cell index modulo the count.
/// Positions are in interface units from the content's start along the axis.
///
/// Its members go in five groups: waking, frames, reloads and drags; the properties; the index
/// arithmetic; which cells are active; and jumps, snapping and the position tween.
class ListView final : public engine::Component,
                       public canvas::BeginDragHandler,
                       public canvas::EndDragHandler {
 public:
  enum ScrollDirectionEnum : int32_t { Vertical, Horizontal };
  enum CellViewPositionEnum : int32_t { Before, After };
  enum ScrollbarVisibilityEnum : int32_t { OnlyIfNeeded, Always, Never };
  enum LoopJumpDirectionEnum : int32_t { Closest, Up, Down };
  enum ListPositionEnum : int32_t { First, Last };

  // Properties.
  float LookAheadBefore() const { return _lookAheadBefore; }
  float LookAheadAfter() const { return _lookAheadAfter; }
  /// Keep the extent's size, whatever its sign; a NaN is refused.
  void SetLookAheadBefore(float extent) { _lookAheadBefore = LookAhead(extent); }
  void SetLookAheadAfter(float extent) { _lookAheadAfter = LookAhead(extent); }
  const std::shared_ptr<IListViewDelegate>& Delegate() const { return _delegate; }
  /// Reloads in the next frame.
  void SetDelegate(std::shared_ptr<IListViewDelegate> source);
  float ScrollPosition() const { return _scrollPosition; }
  /// Clamped to the ends, except in loop mode. A NaN is refused.
  void SetScrollPosition(float position);
  float ScrollSize();
  /// 0 while there is nothing to scroll.
  float NormalizedScrollPosition();
  bool Loop() const { return loop; }
  void SetLoop(bool value);
  ScrollbarVisibilityEnum ScrollbarVisibility() const { return scrollbarVisibility; }
  void SetScrollbarVisibility(ScrollbarVisibilityEnum value);
  Vector2 Velocity() const;
  void SetVelocity(Vector2 velocity);
  float LinearVelocity() const;
  void SetLinearVelocity(float velocity);
  int32_t StartCellViewIndex() const { return _activeCellViewsStartIndex; }
  int32_t EndCellViewIndex() const { return _activeCellViewsEndIndex; }
  int32_t StartDataIndex();
  int32_t EndDataIndex();
  int32_t NumberOfCells();
  canvas::ScrollView* ScrollView() const { return _scrollView.get(); }
  float ScrollViewSize() const;
  canvas::LayoutElement* FirstPadder() const { return _firstPadder.get(); }
  canvas::LayoutElement* LastPadder() const { return _lastPadder.get(); }
  canvas::RectTransform* Container() const { return _container.get(); }

  // Operations.
  /// A recycled cell with the template's identifier, or a new copy of the template.
  std::shared_ptr<CellView> GetCellView(engine::SceneObject& cellPrefab);
  /// `scrollPositionFactor` is a share of the scroll size; one that is not finite is refused.
  void ReloadData(float scrollPositionFactor);
  /// Without recycling the active cells first.
  void ReloadLastData(float scrollPositionFactor);
  void RefreshActiveCellViews();
  void ClearAll();
  /// Destroys the active cells at once.
  void ClearActive();
  void ClearRecycled();
  void ToggleLoop() { SetLoop(!loop); }
  void IgnoreLoopJump(bool ignore) { _ignoreLoopJump = ignore; }
  void SetScrollPositionImmediately(float scrollPosition);
  float GetScrollPositionForCellViewIndex(int32_t cellViewIndex,
                                          CellViewPositionEnum insertPosition);
  float GetScrollPositionForDataIndex(int32_t dataIndex, CellViewPositionEnum insertPosition);
  int32_t GetCellViewIndexAtPosition(float position);
  CellView* GetCellViewAtDataIndex(int32_t dataIndex) const;

  /// Brings a data index to a point of the viewport: `scrollerOffset` is a share of the viewport
  /// from its leading edge, `cellOffset` a share of the cell that goes there. In loop mode it picks
  /// one of three copies of the index.
  void JumpToDataIndex(int32_t dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                       int32_t tweenType, float tweenTime, Action jumpComplete,
                       LoopJumpDirectionEnum loopJumpDirection, bool forceCalculateRange);
  /// Jumps to the cell under the watch point.
  void Snap();
  void SnapJumpComplete();
  /// Moves the position by an easing curve, by unscaled time.
  engine::Routine TweenPosition(int32_t tweenType, float time, float start, float end,
                                Action tweenComplete, bool forceCalculateRange);

  void OnBeginDrag(const canvas::PointerEventData& data) override;
  void OnEndDrag(const canvas::PointerEventData& data) override;
  /// The scroll view's value-changed listener, with its normalised position.
  void OnScrollViewValueChanged(Vector2 val);
  /// What the editor does when a setting changes.
  void OnValidate();

  ScrollDirectionEnum scrollDirection = Vertical;
  float spacing = 0;
  /// Must be set before the first reload.
  std::optional<canvas::Padding> padding;
  bool loop = false;
  bool loopWhileDragging = true;
  float maxVelocity = 0;  ///< caps the speed along the axis when above 0
  ScrollbarVisibilityEnum scrollbarVisibility = OnlyIfNeeded;
  bool snapping = false;
  float snapVelocityThreshold = 0;
  float snapWatchOffset = 0;   ///< share of the viewport, clamped to [0, 1]
  float snapJumpToOffset = 0;  ///< share of the viewport
  float snapCellCenterOffset = 0;
  bool snapUseCellSpacing = false;
  int32_t snapTweenType = Tween::immediate;
  float snapTweenTime = 0;
  bool snapWhileDragging = false;
  float _lookAheadBefore = 0, _lookAheadAfter = 0;

  CellViewVisibilityChangedDelegate cellViewVisibilityChanged;
  CellViewWillRecycleDelegate cellViewWillRecycle;
  ScrollerScrolledDelegate scrollerScrolled;
  ScrollerSnappedDelegate scrollerSnapped;
  ScrollerScrollingChangedDelegate scrollerScrollingChanged;
  ScrollerTweeningChangedDelegate scrollerTweeningChanged;
  CellViewInstantiated cellViewInstantiated;
  CellViewReused cellViewReused;

  bool IsScrolling = false;
  bool IsTweening = false;

  // The data source's view of it, as the adapters set it.
  std::shared_ptr<IListViewDelegate> _delegate;
  bool _reloadData = false;
  float _scrollPosition = 0;

 private:
  using CellPointer = std::shared_ptr<CellView>;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

  // Waking, frames, reloads, drags and the properties
  void BuildChildren();
  float LookAhead(float extent) const;
  void RequireFiniteFactor(float factor) const;
  /// Its children exist from its waking on; what needs them fails before.
  void RequireAwake() const;
  void UpdateSpacing(float space);
  void ReloadLastData(float factor, bool isFull);
  void ApplyScrollbarVisibility();
  void ShowNormalizedPosition(float normalized);
  canvas::Axis GetAxis() const {
    return scrollDirection == Horizontal ? canvas::Horizontal : canvas::Vertical;
  }
  const canvas::Padding& Padding() const;
  float LeadPadding() const;
  float LayoutSpacing() const { return _layoutGroup ? *_layoutGroup->spacing : 0; }

  // Jumps, snapping and the position tween
  /// Of the copies of `dataIndex` before, in and after the middle one, the position that
  /// `direction` picks from `current`, where the viewport's chosen point is `viewPoint`.
  float LoopJumpTarget(int32_t dataIndex, int64_t count, float offset, float current,
                       float viewPoint, LoopJumpDirectionEnum direction);

  // The index arithmetic
  /// A cell index reckoned in 64 bits, held within 32: the position of a cell is the same for
  /// every index past either end.
  static int32_t HeldCellIndex(int64_t index) {
    return static_cast<int32_t>(std::clamp<int64_t>(index, INT32_MIN, INT32_MAX));
  }
  float AddCellViewSizes();
  void DuplicateCellViewSizes(int numberOfTimes, int cellCount);
  void CalculateCellViewOffsets();
  void Resize(bool keepPosition);
  void PlaceLoopTriggers();
  int32_t GetCellIndexAtPosition(float position, int lo, int hi) const;
  std::pair<int32_t, int32_t> CalculateCurrentActiveCellRange();
  void RefreshActive();

  // Which cells are active
  void ResetVisibleCellViews();
  void AddCellView(int32_t cellIndex, ListPositionEnum where);
  void RecycleCell(const CellPointer& cell);
  void RecycleAllCells();
  void SetPadders();
  static void SetMinimumExtent(canvas::LayoutElement& element, canvas::Axis axis, float extent);

  bool _initialized = false;
  bool _updateSpacing = false;
  std::shared_ptr<canvas::ScrollView> _scrollView;
  std::shared_ptr<canvas::RectTransform> _scrollViewTransform;
  Ref<canvas::Scrollbar> _scrollbar;
  std::shared_ptr<canvas::RectTransform> _container;
  std::shared_ptr<canvas::LayoutGroup> _layoutGroup;
  SmallList<CellPointer> _recycledCellViews;
  std::shared_ptr<canvas::LayoutElement> _firstPadder, _lastPadder;
  std::shared_ptr<canvas::RectTransform> _recycledCellViewContainer;
  SmallList<float> _cellViewSizeArray;
  SmallList<float> _cellViewOffsetArray;
  SmallList<CellPointer> _activeCellViews;
  int32_t _activeCellViewsStartIndex = 0;
  int32_t _activeCellViewsEndIndex = 0;
  int32_t _loopFirstCellIndex = 0;
  int32_t _loopLastCellIndex = 0;
  float _loopFirstScrollPosition = 0;
  float _loopLastScrollPosition = 0;
  float _loopFirstJumpTrigger = 0;
  float _loopLastJumpTrigger = 0;
  float _lastScrollViewSize = 0;
  bool _lastLoop = false;
  int32_t _snapCellViewIndex = 0;
  int32_t _snapDataIndex = 0;
  bool _snapJumping = false;
  bool _snapInertia = false;
  ScrollbarVisibilityEnum _lastScrollbarVisibility = OnlyIfNeeded;
  float _singleLoopGroupSize = 0;
  bool _snapBeforeDrag = false;
  bool _loopBeforeDrag = false;
  bool _ignoreLoopJump = false;
  int32_t _dragFingerCount = 0;
  float _tweenTimeLeft = 0;
  /// Counts the changes of the active cells that a callback may make in the middle of another.
  int _changes = 0;
  Callback<void(Vector2)> _valueChangedListener;
};

}  // namespace tamrik
