// The list view's moves: jumps to a data index, snapping to a cell, and the position tween.
#include <array>
#include <cmath>

#include "platform/engine/routines/waitable.h"
#include "platform/engine/time.h"
#include "runtime/ui/list/list_view.h"

namespace tamrik {

// The target is the cell's leading edge, plus a share of the cell, less a share of the viewport.
// Outside loop mode it is clamped to the scroll range; in loop mode LoopJumpTarget picks a copy
// and nothing clamps the result.
void ListView::JumpToDataIndex(int32_t dataIndex, float scrollerOffset, float cellOffset,
                               bool useSpacing, int32_t tweenType, float tweenTime,
                               Action jumpComplete, LoopJumpDirectionEnum loopJumpDirection,
                               bool forceCalculateRange) {
  // In 64 bits: the copies of an index far from the data may lie beyond a 32-bit cell index.
  const int64_t count = NumberOfCells();
  const float current = _scrollPosition;
  const float view = ScrollViewSize();
  const float space = useSpacing ? spacing : 0;

  float offset = 0;
  if (cellOffset != 0) {
    offset = _delegate ? _delegate->GetCellViewSize(*this, dataIndex) : 0;
    // An inner cell is widened by a space on both sides, the first or last by one. A size of 100,
    // spacing 10 and cellOffset 0.5 give (100 + 20) * 0.5 = 60; the target then loses one spacing,
    // which leaves 50, the cell's centre.
    if (useSpacing) {
      offset += spacing;
      if (dataIndex > 0 && dataIndex < count - 1) offset += spacing;
    }
    offset *= cellOffset;
  }
  // The bottom padding whichever the axis, as it has always been.
  if (scrollerOffset == 1) offset += static_cast<float>(Padding().bottom);
  offset -= view * scrollerOffset;

  const float target =
      loop ? LoopJumpTarget(dataIndex, count, offset, current, current + view * scrollerOffset,
                            loopJumpDirection) -
                 space
           : std::clamp(offset + GetScrollPositionForDataIndex(dataIndex, Before) - space, 0.0f,
                        ScrollSize());

  // Refused here, before a tween starts that could not end.
  if (!std::isfinite(target)) {
    throw Error("the list view {} cannot jump to data index {}: its position would be {}", Name(),
                dataIndex, target);
  }
  if (target != current) {
    StartRoutine(TweenPosition(tweenType, tweenTime, current, target, std::move(jumpComplete),
                               forceCalculateRange));
  } else {
    // Already there: the callback runs before this method returns, no tweening change is reported
    // and forceCalculateRange has no effect.
    jumpComplete();
  }
}

float ListView::LoopJumpTarget(int32_t dataIndex, int64_t count, float offset, float current,
                               float viewPoint, LoopJumpDirectionEnum direction) {
  // With 5 entries and the middle copy starting at cell 5, data index 2 has its candidates at
  // cells 2, 7 and 12.
  const int64_t first = int64_t{_loopFirstCellIndex} + dataIndex;
  // The index in the copy before, the middle copy and the copy after.
  const std::array<float, 3> candidates = {
      offset + GetScrollPositionForCellViewIndex(HeldCellIndex(first - count), Before),
      offset + GetScrollPositionForCellViewIndex(HeldCellIndex(first), Before),
      offset + GetScrollPositionForCellViewIndex(HeldCellIndex(first + count), Before)};
  // Which of the three copies the viewport's point is in, from 0, and the target in it.
  const int32_t at = GetCellViewIndexAtPosition(viewPoint + 0.0001f);
  const int copy = at < count ? 0 : at < 2 * count ? 1 : 2;
  const int64_t inCopy = dataIndex + copy * count;
  switch (direction) {
    case Closest: {
      int best = 0;
      for (int i = 1; i < 3; ++i) {
        // A tie goes to the later one.
        if (std::abs(candidates[i] - current) <= std::abs(candidates[best] - current)) best = i;
      }
      return candidates[best];
    }
    case Down:
      if (inCopy > at) return candidates[copy];
      // The cell is already at the viewport's point in the last copy, so the next one down lies
      // one whole group further on; the wrap below would lead back to the first copy.
      if (inCopy == at && copy == 2) return candidates[2] + _singleLoopGroupSize;
      return candidates[(copy + 1) % 3];
    // The mirror of Down. With 5 entries, data index 2 and the point in cell 8, Up takes cell 7 of
    // the same copy, while Down takes cell 12 of the next.
    case Up:
      if (inCopy < at) return candidates[copy];
      if (inCopy == at && copy == 0) return candidates[0] - _singleLoopGroupSize;
      return candidates[(copy + 2) % 3];
    default:
      return 0;
  }
}

engine::Routine ListView::TweenPosition(int32_t tweenType, float time, float start, float end,
                                        Action tweenComplete, bool forceCalculateRange) {
  if (!std::isfinite(start) || !std::isfinite(end)) {
    throw Error("the list view {} cannot tween from {} to {}", Name(), start, end);
  }
  // An immediate tween, or one of no time, goes straight to the end position; its listeners then
  // hear only that tweening is false.
  if (tweenType != Tween::immediate && time != 0) {
    SetVelocity({});
    IsTweening = true;
    scrollerTweeningChanged(this, true);
    _tweenTimeLeft = 0;
    // _tweenTimeLeft counts the time elapsed. For a time of 0.5 and frames of 0.25 the curve is
    // sampled at 0 and 0.25, and the line after the loop sets the end itself.
    while (_tweenTimeLeft < time) {
      SetScrollPosition(Tween::GetPosition(tweenType, time, start, end, _tweenTimeLeft));
      _tweenTimeLeft += engine::Time::UnscaledDelta();
      co_await engine::WaitForNextFrame();
    }
  }
  SetScrollPosition(end);
  if (forceCalculateRange) RefreshActive();
  // The callback still sees IsTweening true, so a snap reports its cell before the end of its
  // tween is reported.
  tweenComplete();
  IsTweening = false;
  scrollerTweeningChanged(this, false);
}

void ListView::Snap() {
  const int32_t count = NumberOfCells();
  if (count == 0) return;
  RequireAwake();
  _snapJumping = true;
  SetLinearVelocity(0);
  // Inertia stays off during the jump, and SnapJumpComplete puts the saved value back.
  _snapInertia = _scrollView->inertia;
  _scrollView->inertia = false;
  const float watch = ScrollViewSize() * std::clamp(snapWatchOffset, 0.0f, 1.0f);
  _snapCellViewIndex = GetCellViewIndexAtPosition(_scrollPosition + watch);
  _snapDataIndex = _snapCellViewIndex % count;
  // The jump may complete within this call if the list is already in place, so all the snap fields
  // must be set by now.
  JumpToDataIndex(
      _snapDataIndex, snapJumpToOffset, snapCellCenterOffset, snapUseCellSpacing, snapTweenType,
      snapTweenTime,
      [list = Ref(this)] {
        if (list) list->SnapJumpComplete();
      },
      Closest, false);
}

void ListView::SnapJumpComplete() {
  RequireAwake();
  // The snap state is restored before the listener is told, so a listener that snaps again starts
  // from the list's own inertia setting.
  _snapJumping = false;
  _scrollView->inertia = _snapInertia;
  scrollerSnapped(this, _snapCellViewIndex, _snapDataIndex, GetCellViewAtDataIndex(_snapDataIndex));
}

}  // namespace tamrik
