// The list view's properties, which scripts read and set.
#include <cmath>

#include "platform/engine/scene/scene_object.h"
#include "runtime/ui/list/list_view.h"

namespace tamrik {

using canvas::Axis;

// The size and offset arrays are left alone here, while NumberOfCells asks the new source at once.
void ListView::SetDelegate(std::shared_ptr<IListViewDelegate> source) {
  _delegate = std::move(source);
  _reloadData = true;
}

// The active range subtracts one extent and adds the other, so a negative one would shrink it; -50
// becomes 50.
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
  // Stored before the scroll view is moved, so whatever reacts to that move reads the new
  // position.
  _scrollPosition = position;
  const float size = ScrollSize();
  ShowNormalizedPosition(size > 0 ? position / size : 0);
}

// A vertical scroll view counts from the bottom. With 600 to scroll, position 150 is 0.25 from the
// start, and is passed on as 0.75.
void ListView::ShowNormalizedPosition(float normalized) {
  if (!_scrollView) return;
  _scrollView->SetNormalizedPosition(GetAxis(),
                                     scrollDirection == Horizontal ? normalized : 1 - normalized);
}

// Never negative, as the clamp in SetScrollPosition needs. It is 0 until the children exist, so
// outside loop mode any position set before then becomes 0.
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
  // Resize reads the flag and moves the position, so the flag is set first and the old position is
  // kept aside. Leaving loop mode, Resize does not touch _loopFirstScrollPosition: with 1000
  // there, position 1150 becomes 150.
  loop = value;
  Resize(false);
  SetScrollPosition(loop ? position + _loopFirstScrollPosition
                         : position - _loopFirstScrollPosition);
  SetScrollbarVisibility(scrollbarVisibility);
}

void ListView::SetScrollbarVisibility(ScrollbarVisibilityEnum value) {
  scrollbarVisibility = value;
  const auto bar = _scrollbar.Lock();
  // The choice is already stored, and Resize applies it once there are offsets.
  if (!bar || !_scrollView || _cellViewOffsetArray.Count == 0) return;
  (scrollDirection == Horizontal ? _scrollView->horizontalScrollbar
                                 : _scrollView->verticalScrollbar) = bar;
  // A loop counts as short, so OnlyIfNeeded hides the bar there and only Always shows it.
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

// In loop mode this can be less than the start: with 5 entries, active cells 8 to 11 run from data
// index 3 to 1.
int32_t ListView::EndDataIndex() {
  const int32_t count = NumberOfCells();
  return count == 0 ? _activeCellViewsEndIndex : _activeCellViewsEndIndex % count;
}

// The count is not cached, so it can differ from the number of entries in the arrays until the
// next reload.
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

}  // namespace tamrik
