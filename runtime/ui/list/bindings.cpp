/*
 * Describes the list view, its cells, its Lua adapters and the tween curves to Lua, pairing the
 * names that scripts use with C++ members and help text. `DeclareListTypes` is the way in: it
 * declares the tween and the enums, then one `ListView` declaration that three helpers fill in
 * turn, then the data source, the cells and the adapters. The only behaviour added here is the
 * defaults for arguments that a script leaves out. The quoted names are the ones scripts depend
 * on, so a C++ member can be renamed without touching them, but a changed string breaks its
 * callers.
 */
#include "runtime/ui/list/bindings.h"

#include "platform/canvas/setting_binding.h"
#include "platform/lua/declare.h"
#include "runtime/ui/list/lua_list_view.h"

namespace tamrik {
namespace {

using lua::Declare;
using lua::DeclareEnum;

// Declares the curves before the component that uses them. The `using enum` is kept inside the
// function, so that short names such as `linear` and `spring` do not spread to the rest of the
// namespace.
void DeclareTween() {
  using enum Tween::TweenType;
  // Each pair joins the name a script writes to the C++ value. Nothing derives the names from the
  // enum, so a new curve needs a pair here as well as an enumerator. The order of the pairs has no
  // meaning, since each value comes from its enumerator.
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
  // `GetPosition` takes the time left, not the time gone by: with `time` 2 and `timeLeft` 0.5,
  // three quarters have passed, and `linear` from 0 to 100 gives 75. In this chain and those
  // below, a `Describe` belongs to the entry right above it, so a new entry must not come between
  // the two.
  Declare<Tween, engine::Component>("TamrikFramework.UI.Tween")
      .DescribeType("Easing curves, by unscaled time, so they run while `Time.timeScale` is 0.")
      .Transient("_tweenTimeLeft", &Tween::_tweenTimeLeft)
      .Describe("Seconds left of the running `TweenPosition`.")
      .Static("GetPosition(tweenType, time, start, end, timeLeft)", &Tween::GetPosition)
      .Describe(
          "The value of a tween of `time` seconds from `start` to `end`, with `timeLeft` of it to "
          "go; `immediate` gives 0. The share of the time is not clamped, except by `linear` and "
          "`spring`; a time of 0 counts as done.")
      .Method("TweenPosition(tweenType, time, start, end, tweenUpdated, tweenComplete)",
              &Tween::TweenPosition)
      .Describe(
          "A routine for `StartCoroutine`: `tweenUpdated(value, change)` each frame, then "
          "`tweenComplete()`.");
}

// Declares the enums nested in `ListView`, under dotted names that repeat the nesting.
// `DeclareListTypes` calls it before it declares the list's members, several of which take or hold
// these enums.
void DeclareEnums() {
  using L = ListView;
  // The direction picks the axis along which the list's single-number lengths and speeds are
  // measured, such as `ScrollViewSize` and `LinearVelocity`.
  DeclareEnum<L::ScrollDirectionEnum>("TamrikFramework.UI.ListView.ScrollDirectionEnum",
                                      {{"Vertical", L::Vertical}, {"Horizontal", L::Horizontal}});
  // For a cell 40 units long whose leading edge is at 100, `Before` means position 100 and `After`
  // means 140.
  DeclareEnum<L::CellViewPositionEnum>("TamrikFramework.UI.ListView.CellViewPositionEnum",
                                       {{"Before", L::Before}, {"After", L::After}});
  // `Always` and `Never` hold whatever the list contains. The outcome of `OnlyIfNeeded` can change
  // as rows come and go or as `Loop` is switched.
  DeclareEnum<L::ScrollbarVisibilityEnum>(
      "TamrikFramework.UI.ListView.ScrollbarVisibilityEnum",
      {{"OnlyIfNeeded", L::OnlyIfNeeded}, {"Always", L::Always}, {"Never", L::Never}});
  // Matters in loop mode, where a row has several cells. With three copies of 10 equal rows, row 2
  // is at cells 2, 12 and 22. If cell 14 is at the point in question, `Closest` and `Up` choose
  // 12, and `Down` chooses 22.
  DeclareEnum<L::LoopJumpDirectionEnum>(
      "TamrikFramework.UI.ListView.LoopJumpDirectionEnum",
      {{"Closest", L::Closest}, {"Up", L::Up}, {"Down", L::Down}});
  DeclareEnum<L::ListPositionEnum>("TamrikFramework.UI.ListView.ListPositionEnum",
                                   {{"First", L::First}, {"Last", L::Last}});
}

// Binds the list's members directly, so that writing one from a script stores the value and runs
// no setter. Several have a twin in `DeclareProperties` that does more, under a name that differs
// by a capital or an underscore: `loop` and `Loop`, `scrollbarVisibility` and
// `ScrollbarVisibility`, `_lookAheadBefore` and `lookAheadBefore`, `_scrollPosition` and
// `ScrollPosition`. Letter case therefore matters in these strings.
void DeclareSettings(lua::Declaration<ListView>& list) {
  using L = ListView;
  // Settings are declared with `Field`, callbacks and running state with `Transient`. The snap
  // settings are shares that work together: in a viewport of 400 with all three offsets at 0.5,
  // the cell under point 200 is chosen and its middle is brought to 200. If that cell is 100 long
  // and spacing is not counted, its leading edge comes to rest at 200 - 50 = 150.
  list.Field("scrollDirection", &L::scrollDirection)
      .Describe(
          "Set it, with `spacing` and `padding`, before the list wakes: they reach the container "
          "then.")
      .Field("spacing", &L::spacing)
      .Describe("Between two cells, in interface units.")
      .Field("padding", &L::padding)
      .Describe("Must be set before the first reload.")
      .Field("loop", &L::loop)
      .Describe("Set before waking; `Loop` changes it later.")
      .Field("loopWhileDragging", &L::loopWhileDragging)
      .Describe("Lets the position jump by a copy while a finger drags; true by default.")
      .Field("maxVelocity", &L::maxVelocity)
      .Describe("Caps the speed along the axis, in units a second, when above 0.")
      .Field("scrollbarVisibility", &L::scrollbarVisibility)
      .Describe(
          "When the list's scroll bar shows: `OnlyIfNeeded`, the default, hides it while the cells "
          "fit in the view or the list loops; `ScrollbarVisibility` applies a change at once.")
      .Field("snapping", &L::snapping)
      .Describe(
          "When a fling slows to `snapVelocityThreshold` or below, brings the cell under "
          "`snapWatchOffset` to `snapJumpToOffset` of the view and reports `scrollerSnapped`. A "
          "list at its start or end outside loop mode does not snap.")
      .Field("snapVelocityThreshold", &L::snapVelocityThreshold)
      .Describe("Units a second.")
      .Field("snapWatchOffset", &L::snapWatchOffset)
      .Describe(
          "The point of the viewport whose cell snaps, as a share of it from its leading edge, "
          "clamped to [0, 1].")
      .Field("snapJumpToOffset", &L::snapJumpToOffset)
      .Describe("Where that cell goes, as a share of the viewport.")
      .Field("snapCellCenterOffset", &L::snapCellCenterOffset)
      .Describe("The point of the cell that goes there, as a share of the cell.")
      .Field("snapUseCellSpacing", &L::snapUseCellSpacing)
      .Describe("Counts the spacing as part of the cell when snapping.")
      .Field("snapTweenType", &L::snapTweenType)
      .Describe("A `Tween.TweenType`; `immediate` by default.")
      .Field("snapTweenTime", &L::snapTweenTime)
      .Describe("Seconds of unscaled time.")
      .Field("snapWhileDragging", &L::snapWhileDragging)
      .Describe("Snaps even while a finger holds the list.")
      .Field("_lookAheadBefore", &L::_lookAheadBefore)
      .Describe(
          "The margin before the view, in units, whose cells are kept active too; "
          "`lookAheadBefore` sets it.")
      .Field("_lookAheadAfter", &L::_lookAheadAfter)
      .Describe("The margin after the view.")
      .Transient("cellViewVisibilityChanged", &L::cellViewVisibilityChanged)
      .Describe(
          "Called with a cell when it becomes active or inactive; an adapter replaces it with its "
          "own function.")
      .Transient("cellViewWillRecycle", &L::cellViewWillRecycle)
      .Describe("Called with a cell before it is put aside for reuse.")
      .Transient("scrollerScrolled", &L::scrollerScrolled)
      .Describe(
          "Called with the list, the scroll view's normalised position and the scroll position, "
          "whenever it moves.")
      .Transient("scrollerSnapped", &L::scrollerSnapped)
      .Describe(
          "Called with the list, the cell index, the data index and the cell once a snap is done.")
      .Transient("scrollerScrollingChanged", &L::scrollerScrollingChanged)
      .Describe("Called with the list and whether it is now scrolling.")
      .Transient("scrollerTweeningChanged", &L::scrollerTweeningChanged)
      .Describe("Called with the list and whether a tween now runs.")
      .Transient("cellViewInstantiated", &L::cellViewInstantiated)
      .Describe("Called with the list and a cell newly copied from its template.")
      .Transient("cellViewReused", &L::cellViewReused)
      .Describe("Called with the list and a recycled cell handed out again.")
      .Transient("IsScrolling", &L::IsScrolling)
      .Describe(
          "Whether the content is moving, under a finger or coasting; `scrollerScrollingChanged` "
          "reports each change.")
      .Transient("IsTweening", &L::IsTweening)
      .Describe(
          "Whether a jump's or a snap's tween runs; `scrollerTweeningChanged` reports each change.")
      .Transient("_scrollPosition", &L::_scrollPosition)
      .Describe("`ScrollPosition`, unchecked.");
}

// Binds the members that go through accessors. An entry with two accessors runs its setter when a
// script assigns to it, which is where a NaN is refused or a change takes effect at once. An entry
// with a single accessor has no setter and is there to be read.
void DeclareProperties(lua::Declaration<ListView>& list) {
  using L = ListView;
  // With content 1000 long and a viewport of 400, `ScrollSize` is 600; position 150 is then 0.25
  // when normalised, and outside loop mode 700 is clamped to 600. In loop mode cell and data
  // indices part: with 10 rows, active cells 18 to 23 show rows 8, 9, 0, 1, 2 and 3, so
  // `StartDataIndex` is 8 and `EndDataIndex` is 3. A script must not take the end to be the
  // larger, nor count rows by subtracting the two.
  list.Property("lookAheadBefore", &L::LookAheadBefore, &L::SetLookAheadBefore)
      .Describe(
          "A margin before the view, in units, whose cells are kept active too; a negative extent "
          "counts as its size, a NaN is an error.")
      .Property("lookAheadAfter", &L::LookAheadAfter, &L::SetLookAheadAfter)
      .Describe("The same after the view.")
      .Property("Delegate", &L::Delegate, &L::SetDelegate)
      .Describe(
          "The data source: `GetNumberOfCells`, `GetCellViewSize`, `GetCellView`. Setting it "
          "reloads in the next frame; a `LuaListView` sets it.")
      .Property("ScrollPosition", &L::ScrollPosition, &L::SetScrollPosition)
      .Describe(
          "Interface units from the content's start, padding included. Outside loop mode it is "
          "clamped to 0 and `ScrollSize`; a NaN is an error.")
      .Property("ScrollSize", &L::ScrollSize)
      .Describe("How far the content can scroll: its length less the viewport's.")
      .Property("NormalizedScrollPosition", &L::NormalizedScrollPosition)
      .Describe("`ScrollPosition` as a share of `ScrollSize`; 0 while there is nothing to scroll.")
      .Property("Loop", &L::Loop, &L::SetLoop)
      .Describe(
          "Repeats the data, three copies or more, and jumps by a copy whenever the position "
          "passes a trigger, so that the list has no ends.")
      .Property("ScrollbarVisibility", &L::ScrollbarVisibility, &L::SetScrollbarVisibility)
      .Describe("Sets `scrollbarVisibility` and shows or hides the bar at once.")
      .Property("Velocity", &L::Velocity, &L::SetVelocity)
      .Describe("Of the scroll view's content, in units a second.")
      .Property("LinearVelocity", &L::LinearVelocity, &L::SetLinearVelocity)
      .Describe("Along the list's axis only.")
      .Property("StartCellViewIndex", &L::StartCellViewIndex)
      .Describe("The first active cell's index, which counts through the copies in loop mode.")
      .Property("EndCellViewIndex", &L::EndCellViewIndex)
      .Describe("The last active cell's index.")
      .Property("StartDataIndex", &L::StartDataIndex)
      .Describe("The first active cell's data index: its cell index modulo the count.")
      .Property("EndDataIndex", &L::EndDataIndex)
      .Describe("The last active cell's data index.")
      .Property("NumberOfCells", &L::NumberOfCells)
      .Describe("As the data source gives it; in loop mode one copy's.")
      .Property("ScrollView", &L::ScrollView)
      .Describe("The scroll view on the list's own object, which the list needs when it wakes.")
      .Property("ScrollViewSize", &L::ScrollViewSize)
      .Describe("The viewport's length along the axis.")
      .Property("FirstPadder", &L::FirstPadder)
      .Describe("The element that stands for the cells before the active ones.")
      .Property("LastPadder", &L::LastPadder)
      .Describe("The element that stands for the cells after the active ones.")
      .Property("Container", &L::Container)
      .Describe("The rectangle that holds the cells, which the list makes when it wakes.");
}

// Binds the list's methods. Three of them go through lambdas, because a pointer to a member
// function carries no default arguments: an argument left out arrives as an empty optional, and
// the lambda fills it in. Those defaults are also written out in the help text, so the two have to
// be changed together.
void DeclareOperations(lua::Declaration<ListView>& list) {
  using L = ListView;
  // Two methods share the name `GetCellView`. The list asks the data source's for the cell of a
  // row, and that one usually calls this one to get a cell to fill. A recycled cell was last
  // filled for another row, so the data source has to set everything that the row shows. The two
  // reloads differ in their default: with a scroll size of 600, `ReloadData()` goes to 0 and
  // `ReloadLastData()` to 600. A factor that is given is kept, even 0, since `value_or` replaces
  // just an empty one.
  list.Method("GetCellView(template)", &L::GetCellView)
      .Describe(
          "A recycled cell with the template's `cellIdentifier`, or a new copy of the template; "
          "for `GetCellView` of a data source.")
      .Method("ReloadData(scrollPositionFactor)",
              [](L& self, std::optional<float> factor) { self.ReloadData(factor.value_or(0)); })
      .Describe(
          "Asks the data source again and rebuilds the cells, at `scrollPositionFactor` (a share "
          "of the scroll size, 0 by default); one that is not finite is an error.")
      .Method("ReloadLastData(scrollPositionFactor)",
              [](L& self, std::optional<float> factor) { self.ReloadLastData(factor.value_or(1)); })
      .Describe(
          "As `ReloadData` without recycling the active cells first, at 1, the end, by default.")
      .Method("RefreshActiveCellViews", &L::RefreshActiveCellViews)
      .Describe("Calls `RefreshCellView` on each active cell.")
      .Method("ClearAll", &L::ClearAll)
      .Describe(
          "Destroys every cell, active and recycled, at once; the list shows nothing until it "
          "reloads or its range changes.")
      .Method("ClearActive", &L::ClearActive)
      .Describe("Destroys the active cells at once.")
      .Method("ClearRecycled", &L::ClearRecycled)
      .Describe("Destroys the cells put aside for reuse.")
      .Method("ToggleLoop", &L::ToggleLoop)
      .Describe("Switches `Loop` and keeps the same cells in view.")
      .Method("IgnoreLoopJump(ignore)", &L::IgnoreLoopJump)
      .Describe("While true, the position does not jump by a copy in loop mode.")
      .Method("SetScrollPositionImmediately(scrollPosition)", &L::SetScrollPositionImmediately)
      .Describe("Moves there and works out the active cells now, not in the next frame.")
      .Method("GetScrollPositionForCellViewIndex(cellViewIndex, insertPosition)",
              &L::GetScrollPositionForCellViewIndex)
      .Describe("The position of the cell's leading edge (`Before`) or trailing edge (`After`).")
      .Method("GetScrollPositionForDataIndex(dataIndex, insertPosition)",
              &L::GetScrollPositionForDataIndex)
      .Describe("The same for a data index.")
      .Method("GetCellViewIndexAtPosition(position)", &L::GetCellViewIndexAtPosition)
      .Describe("The cell at that scroll position.")
      .Method("GetCellViewAtDataIndex(dataIndex)", &L::GetCellViewAtDataIndex)
      .Describe("The active cell showing that data index, or nil.")
      .Method(
          "JumpToDataIndex(dataIndex, scrollerOffset, cellOffset, useSpacing, tweenType, "
          "tweenTime, jumpComplete, loopJumpDirection, forceCalculateRange)",
          [](L& self, int32_t dataIndex, std::optional<float> scrollerOffset,
             std::optional<float> cellOffset, std::optional<bool> useSpacing,
             std::optional<int32_t> tweenType, std::optional<float> tweenTime, Action jumpComplete,
             std::optional<L::LoopJumpDirectionEnum> direction,
             std::optional<bool> forceCalculateRange) {
            // Only `dataIndex` has no default. With the defaults, the cell's leading edge goes to
            // the view's leading edge at once, without a tween. With both offsets at 0.5, a view
            // of 400 and a cell 100 long that starts at 1000, the position sought is 1000 + 50 -
            // 200 = 850 if spacing is left out of the count. The curve travels as an integer, the
            // direction as its enum. `jumpComplete` is this lambda's own parameter, so it can be
            // moved on to the list.
            self.JumpToDataIndex(dataIndex, scrollerOffset.value_or(0), cellOffset.value_or(0),
                                 useSpacing.value_or(true), tweenType.value_or(Tween::immediate),
                                 tweenTime.value_or(0), std::move(jumpComplete),
                                 direction.value_or(L::Closest),
                                 forceCalculateRange.value_or(false));
          })
      .Describe(
          "Puts the share `cellOffset` of the cell at the share `scrollerOffset` of the view: (i, "
          "0.5, 0.5) centres cell i. All but the first may be left out (0, 0, true, immediate, 0, "
          "nil, Closest, false). In loop mode it picks the nearest copy, or with `Down` the first "
          "beyond the cell at that point and with `Up` the first before it. A position that would "
          "not be finite is an error.")
      .Method("Snap", &L::Snap)
      .Describe(
          "Brings the cell under the watch point to `snapJumpToOffset`, as a slowing fling does.")
      .Method("SnapJumpComplete", &L::SnapJumpComplete)
      .Describe("What a snap does once its jump is done: reports `scrollerSnapped`.")
      .Method("TweenPosition(tweenType, time, start, end, tweenComplete, forceCalculateRange)",
              &L::TweenPosition)
      .Describe(
          "A routine that moves the position from `start` to `end` by an easing curve over `time` "
          "seconds of unscaled time, then calls `tweenComplete()`.")
      .Method("OnBeginDrag(data)", &L::OnBeginDrag)
      .Describe(
          "The drag handlers: while a finger drags, snapping waits unless `snapWhileDragging`, and "
          "looping unless `loopWhileDragging`.")
      .Method("OnEndDrag(data)", &L::OnEndDrag)
      .Method("_ScrollView_OnValueChanged(val)", &L::OnScrollViewValueChanged)
      .Describe("The scroll view's value-changed listener, with its normalised position.")
      .Method("OnValidate", &L::OnValidate)
      .Describe("Applies changed settings, as an editor would.");
}

// Adds what the two adapters have in common to a declaration that the caller has begun, so that
// their entries cannot drift apart. It is a template because the adapters are separate classes,
// one declared on `LuaBehaviour` and the other on `LuaCellView`, and `A::` has to name the members
// of each. The three data source methods are not repeated here: `IListViewDelegate` declares them.
template <class Adapter>
lua::Declaration<Adapter> DeclareAdapter(lua::Declaration<Adapter> adapter) {
  using A = Adapter;
  // The methods match the list's callback fields one for one, `ScrollerSnapped` with
  // `scrollerSnapped` and so on. A further callback therefore needs an entry here and one in
  // `DeclareSettings`, and the counts in the help texts change with it. A function that a script
  // puts in one of those fields itself is lost when the adapter's `Initialize` replaces it; it
  // belongs in the adapter's table.
  return adapter.Field("scroller", &A::scroller)
      .Describe(
          "The list it serves; set it before `Initialize`, which replaces the list's eight "
          "callbacks with calls to the table's functions of the same names.")
      .Method("CellViewVisibilityChanged(cellView)", &A::CellViewVisibilityChanged)
      .Describe(
          "Passes the list's callback on to the table's function of that name, if it has one; so "
          "do the seven below.")
      .Method("CellViewWillRecycle(cellView)", &A::CellViewWillRecycle)
      .Method("ScrollerScrolled(scroller, val, scrollPosition)", &A::ScrollerScrolled)
      .Method("ScrollerSnapped(scroller, cellIndex, dataIndex, cellView)", &A::ScrollerSnapped)
      .Method("ScrollerScrollingChanged(scroller, scrolling)", &A::ScrollerScrollingChanged)
      .Method("ScrollerTweeningChanged(scroller, tweening)", &A::ScrollerTweeningChanged)
      .Method("CellViewInstantiated(scroller, cellView)", &A::CellViewInstantiated)
      .Method("CellViewReused(scroller, cellView)", &A::CellViewReused);
}

}  // namespace

// The order runs from the types that others name to those that name them: the tween and the enums
// before the list, `CellView` before `LuaCellView`, that one before `LuaMasterCellView`, and
// `IListViewDelegate` before both adapters. A new type should likewise follow its bases.
void DeclareListTypes() {
  DeclareTween();
  DeclareEnums();
  // The three helpers below take this one object by reference, so their entries all gather on a
  // single type.
  auto list = Declare<ListView, engine::Component>("TamrikFramework.UI.ListView");
  DeclareSettings(list);
  DeclareProperties(list);
  DeclareOperations(list);

  using D = IListViewDelegate;
  // `ScrollSize` depends on the length of every row, while cells are needed just for the rows in
  // or near the view. `GetCellViewSize` must therefore be able to answer for a row that has no
  // cell. Three rows of 100 with spacing 10 and no padding make 320 units of content, which in a
  // viewport of 200 leaves 120 to scroll. Outside loop mode `dataIndex` and `cellIndex` are equal;
  // with 10 rows looping, cell 13 asks for row 3.
  Declare<D>("TamrikFramework.UI.IListViewDelegate")
      .DescribeType("A list's data source.")
      .Method("GetNumberOfCells(scroller)", &D::GetNumberOfCells)
      .Describe("How many rows; a number that is not an integer is an error.")
      .Method("GetCellViewSize(scroller, dataIndex)", &D::GetCellViewSize)
      .Describe("The row's length along the list, in whole interface units.")
      .Method("GetCellView(scroller, dataIndex, cellIndex)", &D::GetCellView)
      .Describe(
          "The cell that shows the row: usually `scroller:GetCellView(template)`, filled in.");
  // The table's copies of the indices go stale once the cell is recycled. A cell handed out again
  // for row 12 has `dataIndex` 12 on the component, while the table still holds what it was given
  // on waking. A script that needs the current row has to read the component.
  Declare<CellView, LuaBehaviour>("TamrikFramework.UI.CellView")
      .DescribeType(
          "A row of a list: a Lua component whose table also gets \"cellIdentifier\", "
          "\"cellIndex\", \"dataIndex\" and \"active\" once, when it wakes; the live values are on "
          "the component.")
      .Field("cellIdentifier", &CellView::cellIdentifier)
      .Describe("Cells with the same identifier are recycled for each other.")
      .Transient("cellIndex", &CellView::cellIndex)
      .Describe("Its place among the list's cells, which counts through the copies in loop mode.")
      .Transient("dataIndex", &CellView::dataIndex)
      .Describe("The row it shows: its cell index modulo the count.")
      .Transient("active", &CellView::active)
      .Describe("Whether the cell is in use for a row now, rather than put aside for reuse.")
      .Method("RefreshCellView", &CellView::RefreshCellView)
      .Describe(
          "Calls the table's \"RefreshCellView\"; `list:RefreshActiveCellViews()` does it for "
          "every active cell.");
  // Adds no entries of its own, so its fields and methods are those of `CellView`. The master cell
  // below names it as its base.
  Declare<LuaCellView, CellView>("TamrikFramework.UI.LuaCellView")
      .DescribeType("A cell whose script is its table.");
  // With `IListViewDelegate` among its bases, the adapter can be the list's `Delegate`. Because a
  // missing function has a fallback, a misspelt `GetNumberOfCells` in the table shows up as an
  // empty list, not as an error.
  DeclareAdapter(
      Declare<LuaListView, LuaBehaviour, IListViewDelegate>("TamrikFramework.UI.LuaListView")
          .DescribeType(
              "The data source of a list, written in Lua: the table's `GetNumberOfCells`, "
              "`GetCellViewSize` and `GetCellView` answer the list, and its eight callback "
              "functions hear it. A missing function gives 0 cells, size 0 or no cell."));
  // Such a cell deals with two lists. The `cellIndex` and `dataIndex` it has from `CellView` are
  // its place in the outer list. Its `scroller`, and the indices passed to its data source methods
  // and callbacks, belong to the inner one. A script that looks up nested data needs both: the
  // component's `dataIndex` for the outer row and the argument for the inner row.
  DeclareAdapter(Declare<LuaMasterCellView, LuaCellView, IListViewDelegate>(
                     "TamrikFramework.UI.LuaMasterCellView")
                     .DescribeType("A cell that is also the data source of a list inside it: a "
                                   "list in a cell of another list."));
}

}  // namespace tamrik
