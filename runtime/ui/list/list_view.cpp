#include "runtime/ui/list/list_view.h"

#include <array>
#include <cmath>
#include <exception>
#include <vector>

#include "platform/base/scope_exit.h"
#include "platform/engine/routines/waitable.h"
#include "platform/engine/scene/instantiate.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/time.h"

namespace tamrik {

using canvas::Axis;
using canvas::RectTransform;
using engine::SceneObject;

void ListView::Awake() {
  _scrollView = Owner().GetComponent<canvas::ScrollView>();
  if (!_scrollView) throw Error("the list view {} needs a scroll view on its object", Name());
  _scrollViewTransform = Shared(_scrollView->GetRectTransform());
  if (const auto content = _scrollView->content.Lock()) content->Owner().DestroyNow();
  BuildChildren();
  _lastScrollViewSize = ScrollViewSize();
  _lastLoop = loop;
  _lastScrollbarVisibility = scrollbarVisibility;
  _initialized = true;
}

void ListView::BuildChildren() {
  const bool isHorizontal = scrollDirection == Horizontal;
  const auto container = SceneObject::Create("Container", &GetTransform());
  _container = Shared(RectTransform::Of(*container));
  if (isHorizontal) {
    _container->SetAnchorMin({0, 0});
    _container->SetAnchorMax({0, 1});
    _container->SetPivot({0, 0.5f});
  } else {
    _container->SetAnchorMin({0, 1});
    _container->SetAnchorMax({1, 1});
    _container->SetPivot({0.5f, 1});
  }
  container->GetTransform().SetLocalPosition({});
  container->GetTransform().SetLocalRotation(noRotation);
  container->GetTransform().SetLocalScale({1, 1, 1});
  _container->SetOffsetMin({});
  _container->SetOffsetMax({});
  _scrollView->content = _container;
  _scrollbar = isHorizontal ? _scrollView->horizontalScrollbar : _scrollView->verticalScrollbar;

  if (isHorizontal) {
    _layoutGroup = container->AddComponent<canvas::HorizontalLayoutGroup>();
  } else {
    _layoutGroup = container->AddComponent<canvas::VerticalLayoutGroup>();
  }
  _layoutGroup->spacing = spacing;
  if (padding) _layoutGroup->padding = *padding;
  _layoutGroup->childAlignment = canvas::Alignment::UpperLeft;
  _layoutGroup->childForceExpandWidth = true;
  _layoutGroup->childForceExpandHeight = true;
  _scrollView->horizontal = isHorizontal;
  _scrollView->vertical = !isHorizontal;

  for (auto* padder : {&_firstPadder, &_lastPadder}) {
    const char* name = padder == &_firstPadder ? "First Padder" : "Last Padder";
    const auto object = SceneObject::Create(name, &container->GetTransform());
    RectTransform::Of(*object);
    *padder = object->AddComponent<canvas::LayoutElement>();
  }
  const auto recycled = SceneObject::Create("Recycled Cells", &GetTransform());
  _recycledCellViewContainer = Shared(RectTransform::Of(*recycled));
  recycled->SetActive(false);
}

void ListView::RequireAwake() const {
  if (!_container || !_firstPadder || !_lastPadder) {
    throw Error("the list view {} has not woken yet: activate its object first", Name());
  }
}

void ListView::OnEnable() {
  if (!_scrollView) return;
  if (!_valueChangedListener) {
    _valueChangedListener = [list = Ref(this)](Vector2 val) {
      if (list) list->OnScrollViewValueChanged(val);
    };
  }
  _scrollView->onValueChanged.Add(_valueChangedListener);
}

void ListView::OnDisable() {
  if (_scrollView) _scrollView->onValueChanged.Remove(_valueChangedListener);
}

void ListView::Update() {
  if (_updateSpacing) {
    UpdateSpacing(spacing);
    _reloadData = false;
  } else if (_reloadData) {
    ReloadData(0);
  }
  if ((loop && _lastScrollViewSize != ScrollViewSize()) || loop != _lastLoop) {
    Resize(true);
    _lastScrollViewSize = ScrollViewSize();
    _lastLoop = loop;
  }
  if (_lastScrollbarVisibility != scrollbarVisibility) {
    SetScrollbarVisibility(scrollbarVisibility);
    _lastScrollbarVisibility = scrollbarVisibility;
  }
  const float velocity = LinearVelocity();
  if (velocity != 0 && !IsScrolling) {
    IsScrolling = true;
    scrollerScrollingChanged(this, true);
  } else if (velocity == 0 && IsScrolling) {
    IsScrolling = false;
    scrollerScrollingChanged(this, false);
  }
}

void ListView::LateUpdate() {
  if (maxVelocity <= 0 || !_scrollView) return;
  float& along = _scrollView->velocity[GetAxis()];
  along = std::copysign(std::min(std::abs(along), maxVelocity), along);
}

void ListView::UpdateSpacing(float space) {
  RequireAwake();
  _updateSpacing = false;
  _layoutGroup->spacing = space;
  ReloadData(NormalizedScrollPosition());
}

void ListView::OnValidate() {
  if (_initialized && _layoutGroup && spacing != *_layoutGroup->spacing) _updateSpacing = true;
}

void ListView::RequireFiniteFactor(float factor) const {
  if (!std::isfinite(factor)) throw Error("the list view {} cannot reload at {}", Name(), factor);
}

void ListView::ReloadData(float scrollPositionFactor) {
  RequireFiniteFactor(scrollPositionFactor);
  _reloadData = false;
  RecycleAllCells();
  ReloadLastData(scrollPositionFactor, true);
}

void ListView::ReloadLastData(float scrollPositionFactor) {
  RequireFiniteFactor(scrollPositionFactor);
  ReloadLastData(scrollPositionFactor, false);
}

void ListView::ReloadLastData(float factor, bool isFull) {
  if (_delegate) Resize(false);
  if (!_scrollView || !_scrollViewTransform || !_container) {
    _scrollPosition = 0;
    return;
  }
  const float size = ScrollSize();
  _scrollPosition = std::clamp(size * factor, 0.0f, size);
  // Only a full reload shows the factor on a horizontal list; the other one goes to the end.
  ShowNormalizedPosition(scrollDirection == Horizontal && !isFull ? 1 : factor);
  RefreshActive();
}

void ListView::RefreshActiveCellViews() {
  for (int i = 0; i < _activeCellViews.Count; ++i) _activeCellViews[i]->RefreshCellView();
}

void ListView::SetScrollPositionImmediately(float scrollPosition) {
  SetScrollPosition(scrollPosition);
  RefreshActive();
}

void ListView::OnScrollViewValueChanged(Vector2 val) {
  const float size = ScrollSize();
  const float along = scrollDirection == Horizontal ? val.x : 1 - val.y;
  if (std::isnan(along)) throw Error("the list view {} cannot scroll to NaN", Name());
  _scrollPosition = std::clamp(along * size, 0.0f, size);
  scrollerScrolled(this, val, _scrollPosition);
  if (snapping && !_snapJumping) {
    const float velocity = std::abs(LinearVelocity());
    const float normalized = NormalizedScrollPosition();
    if (velocity <= snapVelocityThreshold && velocity != 0 &&
        (loop || (normalized > 0 && normalized < 1))) {
      Snap();
    }
  }
  RefreshActive();
}

void ListView::OnBeginDrag(const canvas::PointerEventData&) {
  if (++_dragFingerCount > 1) return;
  _snapBeforeDrag = snapping;
  if (!snapWhileDragging) snapping = false;
  _loopBeforeDrag = loop;
  if (!loopWhileDragging) loop = false;
}

void ListView::OnEndDrag(const canvas::PointerEventData&) {
  snapping = _snapBeforeDrag;
  _dragFingerCount = std::max(_dragFingerCount - 1, 0);
  loop = _loopBeforeDrag;
}

// The list view's properties, which scripts read and set.

void ListView::SetDelegate(std::shared_ptr<IListViewDelegate> source) {
  _delegate = std::move(source);
  _reloadData = true;
}

float ListView::LookAhead(float extent) const {
  if (std::isnan(extent)) throw Error("the list view {} cannot look ahead by NaN", Name());
  return std::abs(extent);
}

void ListView::SetScrollPosition(float position) {
  // Outside loop mode the ends hold any number; a loop would carry an infinity on forever.
  if (std::isnan(position) || (loop && std::isinf(position))) {
    throw Error("the list view {} cannot scroll to {}", Name(), position);
  }
  if (!loop) position = std::clamp(position, 0.0f, ScrollSize());
  if (position == _scrollPosition) return;
  _scrollPosition = position;
  const float size = ScrollSize();
  ShowNormalizedPosition(size > 0 ? position / size : 0);
}

void ListView::ShowNormalizedPosition(float normalized) {
  if (!_scrollView) return;
  _scrollView->SetNormalizedPosition(GetAxis(),
                                     scrollDirection == Horizontal ? normalized : 1 - normalized);
}

float ListView::ScrollSize() {
  if (!_container || !_scrollViewTransform) return 0;
  const Axis axis = GetAxis();
  return std::max(_container->GetRect().Size()[axis] - _scrollViewTransform->GetRect().Size()[axis],
                  0.0f);
}

float ListView::NormalizedScrollPosition() {
  const float size = ScrollSize();
  return _scrollPosition <= 0 || size <= 0 ? 0 : _scrollPosition / size;
}

void ListView::SetLoop(bool value) {
  if (value == loop) return;
  const float position = _scrollPosition;
  loop = value;
  Resize(false);
  SetScrollPosition(loop ? position + _loopFirstScrollPosition
                         : position - _loopFirstScrollPosition);
  SetScrollbarVisibility(scrollbarVisibility);
}

void ListView::SetScrollbarVisibility(ScrollbarVisibilityEnum value) {
  scrollbarVisibility = value;
  const auto bar = _scrollbar.Lock();
  if (!bar || !_scrollView || _cellViewOffsetArray.Count == 0) return;
  (scrollDirection == Horizontal ? _scrollView->horizontalScrollbar
                                 : _scrollView->verticalScrollbar) = bar;
  const bool isShort = _cellViewOffsetArray.Last() < ScrollViewSize() || loop;
  bar->Owner().SetActive(isShort ? value == Always : value != Never);
  if (bar->Owner().ActiveSelf()) return;
  _scrollView->verticalScrollbar = nullptr;
  _scrollView->horizontalScrollbar = nullptr;
}

Vector2 ListView::Velocity() const { return _scrollView ? _scrollView->velocity : Vector2(0); }

void ListView::SetVelocity(Vector2 velocity) {
  if (_scrollView) _scrollView->velocity = velocity;
}

float ListView::LinearVelocity() const { return Velocity()[GetAxis()]; }

void ListView::SetLinearVelocity(float velocity) {
  SetVelocity(scrollDirection == Horizontal ? Vector2(velocity, 0) : Vector2(0, velocity));
}

int32_t ListView::StartDataIndex() {
  const int32_t count = NumberOfCells();
  return count == 0 ? _activeCellViewsStartIndex : _activeCellViewsStartIndex % count;
}

int32_t ListView::EndDataIndex() {
  const int32_t count = NumberOfCells();
  return count == 0 ? _activeCellViewsEndIndex : _activeCellViewsEndIndex % count;
}

int32_t ListView::NumberOfCells() { return _delegate ? _delegate->GetNumberOfCells(*this) : 0; }

float ListView::ScrollViewSize() const {
  return _scrollViewTransform ? _scrollViewTransform->GetRect().Size()[GetAxis()] : 0;
}

const canvas::Padding& ListView::Padding() const {
  if (!padding) throw Error("the list view {} has no padding; set one before it loads", Name());
  return *padding;
}

float ListView::LeadPadding() const {
  return static_cast<float>(scrollDirection == Horizontal ? Padding().left : Padding().top);
}

// The index arithmetic of the list view: the size and offset arrays, the copies of loop mode, and
// the positions of cells.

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

// Which cells are active: handing cells out, placing them in the container, recycling them, and
// the two padders that stand in for the cells that are not there.

void ListView::ResetVisibleCellViews() {
  RequireAwake();
  const auto [start, end] = CalculateCurrentActiveCellRange();
  // A callback may reload or clear the list, which then shows its own range: this one stops.
  const int changes = ++_changes;
  std::vector<int32_t> kept;
  for (int i = 0; i < _activeCellViews.Count;) {
    const CellPointer cell = _activeCellViews[i];
    if (cell->cellIndex < start || cell->cellIndex > end) {
      RecycleCell(cell);
      if (_changes != changes) return;
    } else {
      kept.push_back(cell->cellIndex);
      ++i;
    }
  }
  const auto add = [&](int32_t c, ListPositionEnum where) {
    AddCellView(c, where);
    return _changes == changes;
  };
  if (kept.empty()) {
    for (int32_t c = start; c <= end; ++c) {
      if (!add(c, Last)) return;
    }
  } else if (end >= start) {
    for (int32_t c = end; c >= start; --c) {
      if (c < kept.front() && !add(c, First)) return;
    }
    for (int32_t c = start; c <= end; ++c) {
      if (c > kept.back() && !add(c, Last)) return;
    }
  }
  _activeCellViewsStartIndex = start;
  _activeCellViewsEndIndex = end;
  SetPadders();
}

void ListView::AddCellView(int32_t cellIndex, ListPositionEnum where) {
  const int32_t count = NumberOfCells();
  if (count == 0) return;
  const int changes = _changes;
  const int32_t dataIndex = cellIndex % count;
  const CellPointer cell = _delegate->GetCellView(*this, dataIndex, cellIndex);
  if (!cell) {
    throw Error("the data source of the list view {} gave no cell for data index {}", Name(),
                dataIndex);
  }
  if (_changes != changes) {
    // The data source reloaded the list while it answered: the cell waits for another turn.
    if (!_recycledCellViews.Contains(cell) && !_activeCellViews.Contains(cell)) {
      cell->Owner().SetActive(false);
      _recycledCellViews.Add(cell);
    }
    return;
  }
  cell->cellIndex = cellIndex;
  cell->dataIndex = dataIndex;
  cell->active = true;

  engine::Transform& cellTransform = cell->GetTransform();
  cellTransform.SetParent(&_container->GetTransform(), false);
  cellTransform.SetLocalScale({1, 1, 1});
  const auto element = cell->Owner().GetOrAddComponent<canvas::LayoutElement>();
  // The size array holds the spacing in front of every cell but the first.
  const float extent = _cellViewSizeArray[cellIndex] - (cellIndex > 0 ? LayoutSpacing() : 0);
  SetMinimumExtent(*element, GetAxis(), extent);

  if (where == Last) {
    _activeCellViews.Add(cell);
    cellTransform.SetSiblingIndex(_container->GetTransform().ChildCount() - 2);
  } else {
    _activeCellViews.AddStart(cell);
    cellTransform.SetSiblingIndex(1);
  }
  cellViewVisibilityChanged(cell.get());
}

void ListView::RecycleCell(const CellPointer& cell) {
  cellViewWillRecycle(cell.get());
  _activeCellViews.Remove(cell);
  _recycledCellViews.Add(cell);
  cell->Owner().SetActive(false);
  cell->active = false;
  cell->cellIndex = 0;
  cell->dataIndex = 0;
  cellViewVisibilityChanged(cell.get());
}

void ListView::RecycleAllCells() {
  ++_changes;
  while (_activeCellViews.Count > 0) RecycleCell(_activeCellViews[0]);
  _activeCellViewsStartIndex = 0;
  _activeCellViewsEndIndex = 0;
}

void ListView::SetPadders() {
  if (NumberOfCells() == 0) return;
  const int32_t start = _activeCellViewsStartIndex, end = _activeCellViewsEndIndex;
  const float before = _cellViewOffsetArray[start] - _cellViewSizeArray[start];
  const float after = _cellViewOffsetArray.Last() - _cellViewOffsetArray[end];
  SetMinimumExtent(*_firstPadder, GetAxis(), before);
  SetMinimumExtent(*_lastPadder, GetAxis(), after);
  _firstPadder->Owner().SetActive(before > 0);
  _lastPadder->Owner().SetActive(after > 0);
}

void ListView::SetMinimumExtent(canvas::LayoutElement& element, Axis axis, float extent) {
  (axis == canvas::Horizontal ? element.minWidth : element.minHeight) = extent;
}

std::shared_ptr<CellView> ListView::GetCellView(engine::SceneObject& cellPrefab) {
  RequireAwake();
  const auto prefabCell = cellPrefab.GetComponent<CellView>();
  // Refused before a copy is made, which would be left behind.
  if (!prefabCell) throw Error("the cell template {} has no cell view", cellPrefab.Name());
  for (int i = 0; i < _recycledCellViews.Count; ++i) {
    if (_recycledCellViews[i]->cellIdentifier != prefabCell->cellIdentifier) continue;
    const CellPointer cell = _recycledCellViews.RemoveAt(i);
    cell->Owner().SetActive(true);
    cellViewReused(this, cell.get());
    return cell;
  }
  const auto copy = engine::Instantiate(cellPrefab);
  const auto cell = copy->GetComponent<CellView>();
  copy->GetTransform().SetParent(&_container->GetTransform(), true);
  copy->GetTransform().SetLocalPosition({});
  copy->GetTransform().SetLocalRotation(noRotation);
  cellViewInstantiated(this, cell.get());
  return cell;
}

CellView* ListView::GetCellViewAtDataIndex(int32_t dataIndex) const {
  for (int i = 0; i < _activeCellViews.Count; ++i) {
    if (_activeCellViews[i]->dataIndex == dataIndex) return _activeCellViews[i].get();
  }
  return nullptr;
}

void ListView::ClearAll() {
  ClearActive();
  ClearRecycled();
}

void ListView::ClearActive() {
  ++_changes;
  // Emptied first: destroying a cell runs its script, which may ask the list about its cells.
  const SmallList<CellPointer> cleared = std::exchange(_activeCellViews, {});
  for (int i = 0; i < cleared.Count; ++i) cleared[i]->Owner().DestroyNow();
}

void ListView::ClearRecycled() {
  ++_changes;
  const SmallList<CellPointer> cleared = std::exchange(_recycledCellViews, {});
  for (int i = 0; i < cleared.Count; ++i) cleared[i]->Owner().DestroyNow();
}

// The list view's moves: jumps to a data index, snapping to a cell, and the position tween.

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
    jumpComplete();
  }
}

float ListView::LoopJumpTarget(int32_t dataIndex, int64_t count, float offset, float current,
                               float viewPoint, LoopJumpDirectionEnum direction) {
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
      if (inCopy == at && copy == 2) return candidates[2] + _singleLoopGroupSize;
      return candidates[(copy + 1) % 3];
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
  if (tweenType != Tween::immediate && time != 0) {
    SetVelocity({});
    IsTweening = true;
    scrollerTweeningChanged(this, true);
    _tweenTimeLeft = 0;
    while (_tweenTimeLeft < time) {
      SetScrollPosition(Tween::GetPosition(tweenType, time, start, end, _tweenTimeLeft));
      _tweenTimeLeft += engine::Time::UnscaledDelta();
      co_await engine::WaitForNextFrame();
    }
  }
  SetScrollPosition(end);
  if (forceCalculateRange) RefreshActive();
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
  _snapInertia = _scrollView->inertia;
  _scrollView->inertia = false;
  const float watch = ScrollViewSize() * std::clamp(snapWatchOffset, 0.0f, 1.0f);
  _snapCellViewIndex = GetCellViewIndexAtPosition(_scrollPosition + watch);
  _snapDataIndex = _snapCellViewIndex % count;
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
  _snapJumping = false;
  _scrollView->inertia = _snapInertia;
  scrollerSnapped(this, _snapCellViewIndex, _snapDataIndex, GetCellViewAtDataIndex(_snapDataIndex));
}

}  // namespace tamrik
