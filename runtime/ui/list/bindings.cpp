#include "runtime/ui/list/bindings.h"

#include "platform/canvas/setting_binding.h"
#include "platform/lua/declare.h"
#include "runtime/ui/list/lua_list_view.h"

namespace tamrik {
namespace {

using lua::Declare;
using lua::DeclareEnum;

void DeclareTween() {
  using enum Tween::TweenType;
  DeclareEnum<Tween::TweenType>("TamrikFramework.UI.Tween.TweenType",
                                {{"immediate", immediate},
                                 {"linear", linear},
                                 {"spring", spring},
                                 {"easeInQuad", easeInQuad},
                                 {"easeOutQuad", easeOutQuad},
                                 {"easeInOutQuad", easeInOutQuad},
                                 {"easeInCubic", easeInCubic},
                                 {"easeOutCubic", easeOutCubic},
                                 {"easeInOutCubic", easeInOutCubic},
                                 {"easeInQuart", easeInQuart},
                                 {"easeOutQuart", easeOutQuart},
                                 {"easeInOutQuart", easeInOutQuart},
                                 {"easeInQuint", easeInQuint},
                                 {"easeOutQuint", easeOutQuint},
                                 {"easeInOutQuint", easeInOutQuint},
                                 {"easeInSine", easeInSine},
                                 {"easeOutSine", easeOutSine},
                                 {"easeInOutSine", easeInOutSine},
                                 {"easeInExpo", easeInExpo},
                                 {"easeOutExpo", easeOutExpo},
                                 {"easeInOutExpo", easeInOutExpo},
                                 {"easeInCirc", easeInCirc},
                                 {"easeOutCirc", easeOutCirc},
                                 {"easeInOutCirc", easeInOutCirc},
                                 {"easeInBounce", easeInBounce},
                                 {"easeOutBounce", easeOutBounce},
                                 {"easeInOutBounce", easeInOutBounce},
                                 {"easeInBack", easeInBack},
                                 {"easeOutBack", easeOutBack},
                                 {"easeInOutBack", easeInOutBack},
                                 {"easeInElastic", easeInElastic},
                                 {"easeOutElastic", easeOutElastic},
                                 {"easeInOutElastic", easeInOutElastic}});
  Declare<Tween, engine::Component>("TamrikFramework.UI.Tween")
      .Transient("_tweenTimeLeft", &Tween::_tweenTimeLeft)
      .Static("GetPosition(tweenType, time, start, end, timeLeft)", &Tween::GetPosition)
      .Method("TweenPosition(tweenType, time, start, end, tweenUpdated, tweenComplete)",
              &Tween::TweenPosition);
}

void DeclareEnums() {
  using L = ListView;
  DeclareEnum<L::ScrollDirectionEnum>("TamrikFramework.UI.ListView.ScrollDirectionEnum",
                                      {{"Vertical", L::Vertical}, {"Horizontal", L::Horizontal}});
  DeclareEnum<L::CellViewPositionEnum>("TamrikFramework.UI.ListView.CellViewPositionEnum",
                                       {{"Before", L::Before}, {"After", L::After}});
  DeclareEnum<L::ScrollbarVisibilityEnum>(
      "TamrikFramework.UI.ListView.ScrollbarVisibilityEnum",
      {{"OnlyIfNeeded", L::OnlyIfNeeded}, {"Always", L::Always}, {"Never", L::Never}});
  DeclareEnum<L::LoopJumpDirectionEnum>(
      "TamrikFramework.UI.ListView.LoopJumpDirectionEnum",
      {{"Closest", L::Closest}, {"Up", L::Up}, {"Down", L::Down}});
  DeclareEnum<L::ListPositionEnum>("TamrikFramework.UI.ListView.ListPositionEnum",
                                   {{"First", L::First}, {"Last", L::Last}});
}

void DeclareSettings(lua::Declaration<ListView>& list) {
  using L = ListView;
  list.Field("scrollDirection", &L::scrollDirection)
      .Field("spacing", &L::spacing)
      .Field("padding", &L::padding)
      .Field("loop", &L::loop)
      .Field("loopWhileDragging", &L::loopWhileDragging)
      .Field("maxVelocity", &L::maxVelocity)
      .Field("scrollbarVisibility", &L::scrollbarVisibility)
      .Field("snapping", &L::snapping)
      .Field("snapVelocityThreshold", &L::snapVelocityThreshold)
      .Field("snapWatchOffset", &L::snapWatchOffset)
      .Field("snapJumpToOffset", &L::snapJumpToOffset)
      .Field("snapCellCenterOffset", &L::snapCellCenterOffset)
      .Field("snapUseCellSpacing", &L::snapUseCellSpacing)
      .Field("snapTweenType", &L::snapTweenType)
      .Field("snapTweenTime", &L::snapTweenTime)
      .Field("snapWhileDragging", &L::snapWhileDragging)
      .Field("_lookAheadBefore", &L::_lookAheadBefore)
      .Field("_lookAheadAfter", &L::_lookAheadAfter)
      .Transient("cellViewVisibilityChanged", &L::cellViewVisibilityChanged)
      .Transient("cellViewWillRecycle", &L::cellViewWillRecycle)
      .Transient("scrollerScrolled", &L::scrollerScrolled)
      .Transient("scrollerSnapped", &L::scrollerSnapped)
      .Transient("scrollerScrollingChanged", &L::scrollerScrollingChanged)
      .Transient("scrollerTweeningChanged", &L::scrollerTweeningChanged)
      .Transient("cellViewInstantiated", &L::cellViewInstantiated)
      .Transient("cellViewReused", &L::cellViewReused)
      .Transient("IsScrolling", &L::IsScrolling)
      .Transient("IsTweening", &L::IsTweening)
      .Transient("_scrollPosition", &L::_scrollPosition);
}

void DeclareProperties(lua::Declaration<ListView>& list) {
  using L = ListView;
  list.Property("lookAheadBefore", &L::LookAheadBefore, &L::SetLookAheadBefore)
      .Property("lookAheadAfter", &L::LookAheadAfter, &L::SetLookAheadAfter)
      .Property("Delegate", &L::Delegate, &L::SetDelegate)
      .Property("ScrollPosition", &L::ScrollPosition, &L::SetScrollPosition)
      .Property("ScrollSize", &L::ScrollSize)
      .Property("NormalizedScrollPosition", &L::NormalizedScrollPosition)
      .Property("Loop", &L::Loop, &L::SetLoop)
      .Property("ScrollbarVisibility", &L::ScrollbarVisibility, &L::SetScrollbarVisibility)
      .Property("Velocity", &L::Velocity, &L::SetVelocity)
      .Property("LinearVelocity", &L::LinearVelocity, &L::SetLinearVelocity)
      .Property("StartCellViewIndex", &L::StartCellViewIndex)
      .Property("EndCellViewIndex", &L::EndCellViewIndex)
      .Property("StartDataIndex", &L::StartDataIndex)
      .Property("EndDataIndex", &L::EndDataIndex)
      .Property("NumberOfCells", &L::NumberOfCells)
      .Property("ScrollView", &L::ScrollView)
      .Property("ScrollViewSize", &L::ScrollViewSize)
      .Property("FirstPadder", &L::FirstPadder)
      .Property("LastPadder", &L::LastPadder)
      .Property("Container", &L::Container);
}

void DeclareOperations(lua::Declaration<ListView>& list) {
  using L = ListView;
  list.Method("GetCellView(template)", &L::GetCellView)
      .Method("ReloadData(scrollPositionFactor)",
              [](L& self, std::optional<float> factor) { self.ReloadData(factor.value_or(0)); })
      .Method("ReloadLastData(scrollPositionFactor)",
              [](L& self, std::optional<float> factor) { self.ReloadLastData(factor.value_or(1)); })
      .Method("RefreshActiveCellViews", &L::RefreshActiveCellViews)
      .Method("ClearAll", &L::ClearAll)
      .Method("ClearActive", &L::ClearActive)
      .Method("ClearRecycled", &L::ClearRecycled)
      .Method("ToggleLoop", &L::ToggleLoop)
      .Method("IgnoreLoopJump(ignore)", &L::IgnoreLoopJump)
      .Method("SetScrollPositionImmediately(scrollPosition)", &L::SetScrollPositionImmediately)
      .Method("GetScrollPositionForCellViewIndex(cellViewIndex, insertPosition)",
              &L::GetScrollPositionForCellViewIndex)
      .Method("GetScrollPositionForDataIndex(dataIndex, insertPosition)",
              &L::GetScrollPositionForDataIndex)
      .Method("GetCellViewIndexAtPosition(position)", &L::GetCellViewIndexAtPosition)
      .Method("GetCellViewAtDataIndex(dataIndex)", &L::GetCellViewAtDataIndex)
      .Method(
          "JumpToDataIndex(dataIndex, scrollerOffset, cellOffset, useSpacing, tweenType, "
          "tweenTime, jumpComplete, loopJumpDirection, forceCalculateRange)",
          [](L& self, int32_t dataIndex, std::optional<float> scrollerOffset,
             std::optional<float> cellOffset, std::optional<bool> useSpacing,
             std::optional<int32_t> tweenType, std::optional<float> tweenTime, Action jumpComplete,
             std::optional<L::LoopJumpDirectionEnum> direction,
             std::optional<bool> forceCalculateRange) {
            self.JumpToDataIndex(dataIndex, scrollerOffset.value_or(0), cellOffset.value_or(0),
                                 useSpacing.value_or(true), tweenType.value_or(Tween::immediate),
                                 tweenTime.value_or(0), std::move(jumpComplete),
                                 direction.value_or(L::Closest),
                                 forceCalculateRange.value_or(false));
          })
      .Method("Snap", &L::Snap)
      .Method("SnapJumpComplete", &L::SnapJumpComplete)
      .Method("TweenPosition(tweenType, time, start, end, tweenComplete, forceCalculateRange)",
              &L::TweenPosition)
      .Method("OnBeginDrag(data)", &L::OnBeginDrag)
      .Method("OnEndDrag(data)", &L::OnEndDrag)
      .Method("_ScrollView_OnValueChanged(val)", &L::OnScrollViewValueChanged)
      .Method("OnValidate", &L::OnValidate);
}

template <class Adapter>
lua::Declaration<Adapter> DeclareAdapter(lua::Declaration<Adapter> adapter) {
  using A = Adapter;
  return adapter.Field("scroller", &A::scroller)
      .Method("CellViewVisibilityChanged(cellView)", &A::CellViewVisibilityChanged)
      .Method("CellViewWillRecycle(cellView)", &A::CellViewWillRecycle)
      .Method("ScrollerScrolled(scroller, val, scrollPosition)", &A::ScrollerScrolled)
      .Method("ScrollerSnapped(scroller, cellIndex, dataIndex, cellView)", &A::ScrollerSnapped)
      .Method("ScrollerScrollingChanged(scroller, scrolling)", &A::ScrollerScrollingChanged)
      .Method("ScrollerTweeningChanged(scroller, tweening)", &A::ScrollerTweeningChanged)
      .Method("CellViewInstantiated(scroller, cellView)", &A::CellViewInstantiated)
      .Method("CellViewReused(scroller, cellView)", &A::CellViewReused);
}

}  // namespace

void DeclareListTypes() {
  DeclareTween();
  DeclareEnums();
  auto list = Declare<ListView, engine::Component>("TamrikFramework.UI.ListView");
  DeclareSettings(list);
  DeclareProperties(list);
  DeclareOperations(list);

  using D = IListViewDelegate;
  Declare<D>("TamrikFramework.UI.IListViewDelegate")
      .Method("GetNumberOfCells(scroller)", &D::GetNumberOfCells)
      .Method("GetCellViewSize(scroller, dataIndex)", &D::GetCellViewSize)
      .Method("GetCellView(scroller, dataIndex, cellIndex)", &D::GetCellView);
  Declare<CellView, LuaBehaviour>("TamrikFramework.UI.CellView")
      .Field("cellIdentifier", &CellView::cellIdentifier)
      .Transient("cellIndex", &CellView::cellIndex)
      .Transient("dataIndex", &CellView::dataIndex)
      .Transient("active", &CellView::active)
      .Method("RefreshCellView", &CellView::RefreshCellView);
  Declare<LuaCellView, CellView>("TamrikFramework.UI.LuaCellView");
  DeclareAdapter(
      Declare<LuaListView, LuaBehaviour, IListViewDelegate>("TamrikFramework.UI.LuaListView"));
  DeclareAdapter(Declare<LuaMasterCellView, LuaCellView, IListViewDelegate>(
      "TamrikFramework.UI.LuaMasterCellView"));
}

}  // namespace tamrik
