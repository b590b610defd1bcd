// The index arithmetic of the list view: the size and offset arrays, the copies of loop mode, and
// the positions of cells.
#include <cmath>
#include <exception>

#include "platform/base/scope_exit.h"
#include "runtime/ui/list/list_view.h"

namespace tamrik {

float ListView::AddCellViewSizes() {
  _singleLoopGroupSize = 0;
  float total = 0;
  // The count is asked again for each entry: the data source may change it while it answers.
  for (int32_t d = 0; d < NumberOfCells(); ++d) {
    const float size = _delegate->GetCellViewSize(*this, d) + (d > 0 ? LayoutSpacing() : 0);
    _cellViewSizeArray.Add(size);
    _singleLoopGroupSize += size;
    total += size;
  }
  return total;
}

void ListView::DuplicateCellViewSizes(int numberOfTimes, int cellCount) {
  for (int copy = 0; copy < numberOfTimes; ++copy) {
    for (int c = 0; c < cellCount; ++c) {
      _cellViewSizeArray.Add(_cellViewSizeArray[c] + (c == 0 ? LayoutSpacing() : 0));
    }
  }
}

void ListView::CalculateCellViewOffsets() {
  _cellViewOffsetArray.Clear();
  float offset = 0;
  for (int c = 0; c < _cellViewSizeArray.Count; ++c) {
    offset += _cellViewSizeArray[c];
    _cellViewOffsetArray.Add(offset);
  }
}

void ListView::Resize(bool keepPosition) {
  RequireAwake();
  const float position = _scrollPosition;
  _layoutGroup->padding = Padding();
  _cellViewSizeArray.Clear();
  // A data source that fails leaves both arrays empty, rather than one half rebuilt.
  const int failures = std::uncaught_exceptions();
  const ScopeExit keepArraysAlike = [&] {
    if (std::uncaught_exceptions() == failures) return;
    _cellViewSizeArray.Clear();
    _cellViewOffsetArray.Clear();
  };
  const float total = AddCellViewSizes();

  if (loop) {
    const int count = _cellViewSizeArray.Count;
    const float view = ScrollViewSize();
    // A copy of no length makes three copies; the loop then never jumps.
    if (total > 0 && total < view) {
      const int half = static_cast<int>(std::ceil(std::ceil(view / total) * 0.5f));
      DuplicateCellViewSizes(half * 2, count);
      _loopFirstCellIndex = count * (half + 1);
    } else {
      _loopFirstCellIndex = count;
    }
    _loopLastCellIndex = _loopFirstCellIndex + count - 1;
    DuplicateCellViewSizes(2, count);
  }
  CalculateCellViewOffsets();

  const canvas::Padding& pad = Padding();
  const float along = scrollDirection == Horizontal ? pad.left + pad.right : pad.top + pad.bottom;
  _container->SetSize(GetAxis(), _cellViewOffsetArray.Last() + along);

  if (loop) PlaceLoopTriggers();
  ResetVisibleCellViews();
  if (keepPosition) {
    SetScrollPosition(position);
  } else {
    SetScrollPosition(loop ? _loopFirstScrollPosition : 0);
  }
  SetScrollbarVisibility(scrollbarVisibility);
}

void ListView::PlaceLoopTriggers() {
  const float view = ScrollViewSize();
  _loopFirstScrollPosition =
      GetScrollPositionForCellViewIndex(_loopFirstCellIndex, Before) + spacing * 0.5f;
  _loopLastScrollPosition =
      GetScrollPositionForCellViewIndex(_loopLastCellIndex, After) - view + spacing * 0.5f;
  _loopFirstJumpTrigger = _loopFirstScrollPosition - view;
  _loopLastJumpTrigger = _loopLastScrollPosition + view;
}

float ListView::GetScrollPositionForCellViewIndex(int32_t cellViewIndex,
                                                  CellViewPositionEnum insertPosition) {
  if (NumberOfCells() == 0) return 0;
  if (cellViewIndex <= 0 && insertPosition == Before) return 0;
  if (cellViewIndex < 0) cellViewIndex = 0;
  // Past the end: the entry before the last, as it has always been; an array of one entry has
  // none, which is an error.
  if (cellViewIndex >= _cellViewOffsetArray.Count) {
    return _cellViewOffsetArray[_cellViewOffsetArray.Count - 2];
  }
  if (insertPosition == After) return _cellViewOffsetArray[cellViewIndex] + LeadPadding();
  return _cellViewOffsetArray[cellViewIndex - 1] + spacing + LeadPadding();
}

float ListView::GetScrollPositionForDataIndex(int32_t dataIndex,
                                              CellViewPositionEnum insertPosition) {
  if (loop) {
    if (!_delegate) throw Error("the list view {} has no data source", Name());
    return GetScrollPositionForCellViewIndex(
        HeldCellIndex(int64_t{dataIndex} + _delegate->GetNumberOfCells(*this)), insertPosition);
  }
  return GetScrollPositionForCellViewIndex(dataIndex, insertPosition);
}

int32_t ListView::GetCellViewIndexAtPosition(float position) {
  return GetCellIndexAtPosition(position, 0, _cellViewOffsetArray.Count - 1);
}

int32_t ListView::GetCellIndexAtPosition(float position, int lo, int hi) const {
  if (_cellViewOffsetArray.Count == 0) return 0;
  // With a lead padding, a cell must reach a little beyond the position to count.
  const float pad = static_cast<float>(static_cast<int>(LeadPadding()));
  const float reach = position + (pad == 0 ? 0 : 1.00001f);
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (_cellViewOffsetArray[mid] + pad >= reach) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

std::pair<int32_t, int32_t> ListView::CalculateCurrentActiveCellRange() {
  return {GetCellViewIndexAtPosition(_scrollPosition - _lookAheadBefore),
          GetCellViewIndexAtPosition(_scrollPosition + ScrollViewSize() + _lookAheadAfter)};
}

void ListView::RefreshActive() {
  if (loop && !_ignoreLoopJump && _singleLoopGroupSize > 0) {
    float jumped = _scrollPosition;
    if (_scrollPosition < _loopFirstJumpTrigger) {
      jumped = _loopLastScrollPosition - (_loopFirstJumpTrigger - _scrollPosition) + spacing;
    } else if (_scrollPosition > _loopLastJumpTrigger) {
      jumped = _scrollPosition - _loopLastJumpTrigger + _loopFirstScrollPosition - spacing;
    }
    if (jumped != _scrollPosition) {
      // A fling goes on across the jump.
      const Vector2 velocity = Velocity();
      SetScrollPosition(jumped);
      SetVelocity(velocity);
    }
  }
  const auto [start, end] = CalculateCurrentActiveCellRange();
  if (start != _activeCellViewsStartIndex || end != _activeCellViewsEndIndex) {
    ResetVisibleCellViews();
  }
}

}  // namespace tamrik
