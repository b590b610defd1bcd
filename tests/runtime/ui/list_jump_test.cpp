#include "tests/runtime/ui/list_fixture.h"

namespace tamrik {
namespace {

using ListJump = test::ListFixture;

TEST_F(ListJump, AJumpPlacesTheShareOfTheCellAtTheShareOfTheView) {
  // Ten cells of 50 with spacing 10, a lead padding of 1 and a bottom padding of 4, in a view of
  // 300: cell d starts at 1 + 60 d, and the scroll size is 593 - 300.
  Run(R"(list = List{horizontal = true, sizes = {50, 50, 50, 50, 50, 50, 50, 50, 50, 50},
                     spacing = 10, padding = {1, 2, 3, 4}})");
  Step();
  const struct {
    const char* arguments;
    float expected;
  } cases[] = {
      {"9, 1, 0, false", 541 + 4 - 300},          // the bottom padding, not the right one
      {"0, 0, 0.5, true", 0.5f * 60 - 10},        // one spacing in the first cell's offset
      {"4, 0, 0.5, true", 241 + 0.5f * 70 - 10},  // two in one between the ends
      {"5, 0.5, 0.5, true", 301 + 0.5f * 70 - 150 - 10},
      {"9, 0, 0.5, true", 293},  // clamped to the scroll size
  };
  for (const auto& [arguments, expected] : cases) {
    SCOPED_TRACE(arguments);
    Run(fmt::format("list:JumpToDataIndex({})", arguments));
    EXPECT_FLOAT_EQ(Eval<float>("list.ScrollPosition"), expected);
  }
}

TEST_F(ListJump, InLoopModeAJumpPicksACopyOfTheIndexByItsDirection) {
  // Four cells of 100 in a view of 200: three copies, of which the middle one starts at 400.
  Run(R"(list = List{sizes = {100, 100, 100, 100}, settings = {loop = true}}
         Jump = UI.ListView.LoopJumpDirectionEnum)");
  Step();
  const struct {
    float from;
    int dataIndex;
    const char* direction;
    float expected;
  } cases[] = {
      {200, 0, "Closest", 400},  // halfway between the first two copies: the later one
      {600, 0, "Closest", 800},  // and between the last two
      {450, 0, "Closest", 400},
      {450, 0, "Down", 800},  // the view is at the index's cell: the next copy
      {450, 0, "Up", 0},
      {450, 2, "Down", 600},  // ahead in this copy
      {450, 2, "Up", 200},
      // Far past either end: the entry before the last offset, or the start.
      {450, INT32_MAX, "Closest", 1100},
      {450, INT32_MIN, "Down", 0},
  };
  for (const auto& [from, dataIndex, direction, expected] : cases) {
    SCOPED_TRACE(fmt::format("{} from {} to {}", direction, from, dataIndex));
    Run(fmt::format("list:SetScrollPositionImmediately({})", from));
    Run(fmt::format("list:JumpToDataIndex({}, 0, 0, false, 0, 0, nil, Jump.{})", dataIndex,
                    direction));
    EXPECT_FLOAT_EQ(Eval<float>("list.ScrollPosition"), expected);
  }
}

TEST_F(ListJump, ASnapThatAScriptAsksForNeedsNoThreshold) {
  Run(R"(list = List{sizes = {100, 100, 100, 100, 100}, settings = {snapping = true}}
         snapped = ""
         list.scrollerSnapped = function(_, cellIndex, dataIndex, cell)
           snapped = string.format("%d %d %d", cellIndex, dataIndex, cell.dataIndex)
         end)");
  Step();
  // An immediate snap ends within the call, with the cell that starts at 100 at the view's start.
  Run("list:SetScrollPositionImmediately(130); list:Snap()");
  EXPECT_EQ(Eval<std::string>("snapped"), "1 1 1");
  EXPECT_EQ(Eval<float>("list.ScrollPosition"), 100);
  Step();
}

TEST_F(ListJump, PositionsThatAreNotNumbersAreRefusedAndChangeNothing) {
  Run(R"(list = List{sizes = {100, 100, 100, 100}, settings = {loop = true}}
         list.scrollerTweeningChanged = function() error("no tween may start") end)");
  Step();
  Run("list:SetScrollPositionImmediately(450)");
  for (const char* call : {
           "list.ScrollPosition = 0 / 0",
           "list.ScrollPosition = math.huge",  // a loop would carry it on forever
           "list:ReloadData(0 / 0)",
           "list:ReloadLastData(-math.huge)",
           "list:_ScrollView_OnValueChanged(V(0 / 0, 0 / 0))",
           "list:JumpToDataIndex(1, 0 / 0, 0, true, 1, 0.5)",
           "list:JumpToDataIndex(1, math.huge, 0, true, 1, 0.5)",
           "list.lookAheadAfter = 0 / 0",
       }) {
    SCOPED_TRACE(call);
    Run(fmt::format("fails('cannot', function() {} end)", call));
    EXPECT_EQ(Eval<float>("list.ScrollPosition"), 450);
    Step();
  }
  EXPECT_FALSE(Eval<bool>("list.IsTweening"));
}

}  // namespace
}  // namespace tamrik
