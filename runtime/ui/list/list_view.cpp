#include "runtime/ui/list/list_view.h"

#include <cmath>

#include "platform/engine/scene/scene_object.h"

namespace tamrik {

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

}  // namespace tamrik
