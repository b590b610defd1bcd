/*
 * Checks the numbers behind a list: which cells are active, where cells start and end, how loop
 * copies are laid out, and how speed and source values are limited. A test builds a list with the
 * fixture's `List`, lets a frame pass with `Step`, which also compares the cells with the expected
 * layout, and then reads or changes the list through Lua. The list is the global `list`, so a test
 * that needs another destroys the old one first.
 */
#include "tests/runtime/ui/list_fixture.h"

namespace tamrik {
namespace {

using ListArithmetic = test::ListFixture;

// The view is 350 high. At 0 its far edge is 350, which cell 3, ending at 400, is the first to
// reach. At 300 the far edge is 650, reached by cell 6, which ends at 700.
TEST_F(ListArithmetic, TheActiveRangeIsTheFirstCellThatReachesEachEdge) {
  const struct {
    const char* padding;
    float position;
    int start, end;
  } cases[] = {
      {"{0, 0, 0, 0}", 0, 0, 3},
      {"{0, 0, 0, 0}", 300, 2, 6},  // cell 2 ends exactly at 300
      {"{0, 0, 10, 0}", 0, 0, 3},
      // With a lead padding a cell must reach 1.00001 beyond: cell 2 ends at 310, not past 309.5.
      {"{0, 0, 10, 0}", 309.5f, 3, 6},
  };
  for (const auto& [padding, position, start, end] : cases) {
    SCOPED_TRACE(fmt::format("{} at {}", padding, position));
    // Doubled braces come out of the formatting as single Lua braces; the lone pair takes the
    // padding.
    Run(fmt::format(R"(
      if list then Engine.Destroy(list.gameObject) end
      list = List{{view = V(300, 350), sizes = {{100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
                  padding = {}}})",
                    padding));
    Step();
    Run(fmt::format("list:SetScrollPositionImmediately({})", position));
    // Both indices are read before another frame runs, so setting the position must itself bring
    // the range up to date.
    EXPECT_EQ(Eval<int>("list.StartCellViewIndex"), start);
    EXPECT_EQ(Eval<int>("list.EndCellViewIndex"), end);
    Step();
  }
}

TEST_F(ListArithmetic, LoopModeRepeatsTheDataAndEveryCopyButTheFirstGetsSpacingInFront) {
  // Three cells in a viewport of 1,000: seven copies, of which the fourth is the loop's.
  Run(R"(list = List{view = V(300, 1000), sizes = {100, 100, 100}}
         list.gameObject:SetActive(false)
         list.gameObject:SetActive(true))");
  Step();
  Run("list:ToggleLoop()");
  // Seven copies of 300 make 2100, less the view's 1000. The fourth copy starts after three, at
  // 900.
  EXPECT_EQ(Eval<float>("list.ScrollSize"), 2100 - 1000);
  EXPECT_EQ(Eval<float>("list.ScrollPosition"), 900);
  // The lookup by data index answers with the second copy, whose first cell starts at 300, and not
  // with the copy in view.
  EXPECT_EQ(Eval<float>("list:GetScrollPositionForDataIndex(0, 0)"), 300);
  Step();

  Run(R"(Engine.Destroy(list.gameObject)
         list = List{sizes = {50, 60, 70}, spacing = 10, settings = {loop = true}})");
  Step();
  std::string ends;
  for (int c = 0; c < 9; ++c) {
    ends += fmt::format(" {}",
                        Eval<int>(fmt::format("list:GetScrollPositionForCellViewIndex({}, 1)", c)));
  }
  // An argument of 1 asks for a cell's end, 0 for its start. The first copy ends its cells at 50,
  // 50 + 10 + 60 = 120 and 120 + 10 + 70 = 200. The next copy starts with a spacing, so its first
  // cell ends at 200 + 10 + 50 = 260.
  EXPECT_EQ(ends, " 50 120 200 260 330 410 470 540 620");
  // Past the end, the entry before the last.
  EXPECT_EQ(Eval<int>("list:GetScrollPositionForCellViewIndex(99, 1)"), 540);
}

TEST_F(ListArithmetic, AHorizontalReloadOfTheLastDataGoesToTheEndUntilTheViewReports) {
  Run("list = List{horizontal = true, sizes = {100, 100, 100, 100, 100}}");
  Step();
  Run("list:ReloadLastData(0.5)");
  // The content is 500 long in a view of 300, so the scroll size is 200 and the factor 0.5 gives
  // 100. The scroll view already stands at its end, and the next frame brings the list's position
  // to 200.
  EXPECT_EQ(Eval<float>("list.ScrollPosition"), 100);
  EXPECT_EQ(Eval<float>("list.ScrollView.horizontalNormalizedPosition"), 1);
  Step();
  EXPECT_EQ(Eval<float>("list.ScrollPosition"), 200);
}

TEST_F(ListArithmetic, AScrollbarShowsOnlyIfNeededUnlessAlways) {
  // `bar` is taken before the first frame because the list then detaches it: 100 of cells fit in a
  // view of 200.
  Run("list = List{sizes = {50, 50}, scrollbar = true}; bar = list.ScrollView.verticalScrollbar");
  Step();
  Run("assert(not bar.gameObject.activeSelf and list.ScrollView.verticalScrollbar == nil)");
  Run("list.ScrollbarVisibility = UI.ListView.ScrollbarVisibilityEnum.Always");
  Run("assert(bar.gameObject.activeSelf and list.ScrollView.verticalScrollbar == bar)");
}

// The second begin finds both settings already off. It must not take those values for the ones to
// restore, or the single end would leave them off.
TEST_F(ListArithmetic, TwoDragsBegunAndOneEndedRestoreSnappingAndLoop) {
  Run(R"(
    list = List{sizes = {100, 100, 100, 100}, settings = {snapping = true, loop = true,
                                                           loopWhileDragging = false}}
    local event = Engine.PointerEventData()
    list:OnBeginDrag(event)
    list:OnBeginDrag(event)
    assert(not list.snapping and not list.loop)
    list:OnEndDrag(event)
    assert(list.snapping and list.loop))");
}

TEST_F(ListArithmetic, TheSpeedIsCappedAlongTheAxisAndTheListSaysWhenItMovesAndStops) {
  Run(R"(list = List{horizontal = true, sizes = {100, 100, 100, 100, 100, 100, 100, 100},
                     settings = {maxVelocity = 300}}
         heard = {}
         list.scrollerScrollingChanged = function(_, scrolling) heard[#heard + 1] = tostring(scrolling) end)");
  Step();
  Run("list.Velocity = V(-2000, 50)");
  Step();
  // Scrolling towards the end has a negative velocity on this axis, hence the minus signs.
  EXPECT_LE(Eval<float>("-list.LinearVelocity"), 300);
  EXPECT_GT(Eval<float>("-list.LinearVelocity"), 0);
  Steps(200);
  EXPECT_EQ(Eval<float>("list.LinearVelocity"), 0);
  EXPECT_GT(Eval<float>("list.ScrollPosition"), 0);
  // The callback fires on a change of state and not on every frame: once at the start and once at
  // rest.
  EXPECT_EQ(Eval<std::string>("table.concat(heard, ' ')"), "true false");
}

TEST_F(ListArithmetic, TheAdapterReadsWholeNumbersAndRefusesOthers) {
  Run("list = List{sizes = {80}, functions = {GetNumberOfCells = false}}");
  // `Frames` is used here because `Check`, which `Step` calls, reports a list without cells as an
  // error.
  Frames(2);
  EXPECT_EQ(Eval<int>("list.NumberOfCells"), 0);
  EXPECT_EQ(Eval<int>("list.Container.transform.childCount"), 2);

  // The low 32 bits of the count.
  Run(R"(Engine.Destroy(list.gameObject)
         list, source = List{sizes = {80, 80, 80, 80, 80, 80},
                             functions = {GetNumberOfCells = function() return 2 ^ 32 // 1 + 5 end}})");
  Step();
  // In Lua `2 ^ 32 // 1 + 5` is a float, 4294967301.0, so a float with a whole value is accepted.
  // The source has six sizes, but the list takes five cells, the last ending at 5 * 80 = 400.
  EXPECT_EQ(Eval<int>("list.NumberOfCells"), 5);
  EXPECT_EQ(Eval<float>("list:GetScrollPositionForCellViewIndex(4, 1)"), 400);
  Run("source.sizes[2] = 80.5; fails('wrong value', list.ReloadData, list)");
  Run("source.sizes[2] = '80'; fails('integer expected, got string', list.ReloadData, list)");
  // After the two refusals the same list loads again once the size is valid.
  Run("source.sizes[2] = 80; list:ReloadData()");
  Step();

  // The adapter's forwarding calls reach its table as the list's callbacks do.
  Run(R"(function source:ScrollerScrolled(scroller, val, position) heard = {scroller, val.y, position} end
         list.Delegate:Initialize(source)
         list.Delegate:ScrollerScrolled(list, V(0, 0.25), 12)
         assert(heard[1] == list and heard[2] == 0.25 and heard[3] == 12)
         assert(list.Delegate:GetNumberOfCells(list) == 5 and list.Delegate:GetCellViewSize(list, 1) == 80))");
  Step();
  Run("list.ScrollPosition = 100");
  Step();
  // The direct call left 12 here; 100 shows that the list's own scrolling reaches the same Lua
  // function.
  EXPECT_EQ(Eval<float>("heard[3]"), 100);

  // A template without a cell view is refused before it is copied.
  Run(R"lua(local bare = Engine.SceneObject("Bare")
         fails('no cell view', list.GetCellView, list, bare)
         assert(not Engine.SceneObject.Find("Bare(Clone)")))lua");

  // The callback returns the list itself, which is not a cell view, so loading raises an error.
  Run(R"(Engine.Destroy(list.gameObject)
         list = List{sizes = {80}, functions = {GetCellView = function() return list end}}
         fails('wrong value', list.ReloadData, list))");

  // Past the end of an array of one entry there is no entry before the last.
  Run(R"(Engine.Destroy(list.gameObject)
         list = List{sizes = {80}})");
  Step();
  Run("fails('outside the list', list.GetScrollPositionForCellViewIndex, list, 5, 1)");

  // A source may be handed over; a list that has not woken refuses to load.
  Run(R"(local other = Engine.SceneObject("other")
         other:SetActive(false)
         local asleep = other:AddComponent(Engine.ScrollView).gameObject:AddComponent(UI.ListView)
         asleep.Delegate = list.Delegate
         assert(asleep.Delegate == list.Delegate)
         fails('not woken', asleep.ReloadData, asleep))");
}

}  // namespace
}  // namespace tamrik
