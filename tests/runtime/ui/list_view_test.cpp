#include "tests/runtime/ui/list_fixture.h"

namespace tamrik {
namespace {

using ListView = test::ListFixture;

/// Mixed sizes, with spacing and padding on every side.
constexpr const char* mixed = "sizes = {40, 70, 25, 90, 55, 60, 35, 80, 45, 65, 30, 75}";

TEST_F(ListView, CellsCoverTheViewportAndSitWhereTheOffsetsSayThroughDragsAndFlings) {
  const struct {
    bool horizontal;
    Vector2 forward;  ///< a finger's move that scrolls towards the end
  } cases[] = {{false, {0, 12}}, {true, {-12, 0}}};
  for (const auto& [horizontal, forward] : cases) {
    SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
    Run(fmt::format(R"(
      if list then Engine.Destroy(list.gameObject) end
      {}
      list = List{{horizontal = {}, sizes = sizes, spacing = 6, padding = {{3, 5, 7, 9}}}})",
                    mixed, horizontal));
    Steps(2);
    EXPECT_EQ(Eval<int>("list.StartCellViewIndex"), 0);

    // A slow drag, held at the end so that it does not fling.
    Press({200, 150});
    Pull(forward, 15);
    Steps(25);
    Release();
    Steps(2);
    EXPECT_GT(Eval<float>("list.ScrollPosition"), 150);
    EXPECT_EQ(Eval<float>("list.LinearVelocity"), 0);

    // A fling to the end, where it comes to rest, and one back to the start.
    for (const Vector2 way : {forward * 2.5f, forward * -2.5f}) {
      Press({200, 150});
      Pull(way, 5);
      Release();
      Steps(90);
    }
    EXPECT_EQ(Eval<float>("list.ScrollPosition"), 0);
    EXPECT_EQ(Eval<int>("list.StartCellViewIndex"), 0);
  }
}

TEST_F(ListView, ALoopGoesOnPastBothEndsAndAFlingCarriesAcrossItsJumps) {
  Run(std::string(mixed) + R"(
    list = List{sizes = sizes, spacing = 6, padding = {3, 5, 7, 9}, settings = {loop = true}}
    seen = {}
    list.cellViewVisibilityChanged = function(cell) if cell.active then seen[cell.dataIndex] = true end end)");
  Steps(2);
  // One copy is 742 long, with its spacing: a jump takes the position back by that much.
  for (const float way : {1.0f, -1.0f}) {
    Press({200, 150});
    Pull({0, 40 * way}, 6);
    Release();
    double travelled = 0;
    int jumps = 0;
    for (int frame = 0; frame < 120; ++frame) {
      const float before = Eval<float>("list.ScrollPosition");
      Step();
      const float change = (Eval<float>("list.ScrollPosition") - before) * way;
      const bool jumped = change < -300;
      jumps += jumped;
      EXPECT_GE(change + (jumped ? 742 : 0), 0);
      travelled += change + (jumped ? 742 : 0);
    }
    EXPECT_GT(travelled, 742);
    EXPECT_GE(jumps, 1);
  }
  EXPECT_EQ(
      Eval<int>("(function() local n = 0 for _ in pairs(seen) do n = n + 1 end return n end)()"),
      12);
}

TEST_F(ListView, AFlingThatSlowsDownSnapsACellToTheViewportsMiddle) {
  Run(R"(
    list = List{sizes = {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50},
                settings = {snapping = true, snapVelocityThreshold = 200, snapWatchOffset = 0.5,
                            snapJumpToOffset = 0.5, snapCellCenterOffset = 0.5,
                            snapTweenType = UI.Tween.TweenType.easeOutQuad, snapTweenTime = 0.2}}
    snapped = {}
    list.scrollerSnapped = function(scroller, cellIndex, dataIndex, cell)
      snapped[#snapped + 1] = string.format("%d %d %s", cellIndex, dataIndex, cell and cell.dataIndex)
    end)");
  Steps(2);
  Press({200, 150});
  Pull({0, 20}, 4);
  Release();
  Steps(120);
  const int cell = Eval<int>("list:GetCellViewIndexAtPosition(list.ScrollPosition + 100)");
  EXPECT_EQ(Eval<std::string>("table.concat(snapped, ',')"), fmt::format("{0} {0} {0}", cell));
  // The middle of the cell is the middle of the viewport.
  EXPECT_FLOAT_EQ(Eval<float>("list.ScrollPosition"), cell * 50 + 25 - 100);
}

TEST_F(ListView, JumpsEaseByUnscaledTimeWhileTheGameIsPaused) {
  Run(R"(
    list = List{horizontal = true, sizes = {60, 60, 60, 60, 60, 60, 60, 60, 60, 60}, spacing = 10,
                padding = {4, 4, 0, 0}}
    heard = {}
    list.scrollerTweeningChanged = function(_, tweening) heard[#heard + 1] = tostring(tweening) end
    Engine.Time.timeScale = 0)");
  Steps(2);
  // Data index 3 to the viewport's leading edge, easing in and out over half a second.
  Run("list:JumpToDataIndex(3, 0, 0, false, UI.Tween.TweenType.easeInOutQuad, 0.5, "
      "function() heard[#heard + 1] = 'done' end)");
  const float end = 4 + 3 * 70;
  std::vector<float> positions;
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    positions.push_back(Eval<float>("list.ScrollPosition"));
  }
  EXPECT_EQ(Eval<std::string>("table.concat(heard, ' ')"), "true done false");
  EXPECT_FLOAT_EQ(positions.back(), end);
  // Slow, then fast, then slow: the first and last of the 25 steps are the shortest.
  EXPECT_LT(positions[1] - positions[0], positions[12] - positions[11]);
  EXPECT_NEAR(positions[12], end / 2, end * 0.05);

  // An immediate jump reports only the end of a tween; one to where it is reports nothing.
  Run("heard = {}; list:JumpToDataIndex(0); list:JumpToDataIndex(0, 0, 0, true, 0, 0, "
      "function() heard[#heard + 1] = 'there' end)");
  Step();
  EXPECT_EQ(Eval<std::string>("table.concat(heard, ' ')"), "false there");
  EXPECT_EQ(Eval<float>("list.ScrollPosition"), 0);
}

TEST_F(ListView, AListInACellOfAnotherTakesItsOwnDragsAndPassesOnTheOthers) {
  Run(R"(
    list = List{sizes = {60, 60, 60, 60, 60, 60, 60, 60},
                functions = {GetCellView = function(_, scroller, dataIndex)
                  return scroller:GetCellView(dataIndex % 2 == 0 and templates.Shelf or templates.Row)
                end}}
    function Shelf(dataIndex)
      local cell = list:GetCellViewAtDataIndex(dataIndex)
      return cell.gameObject.transform:Find("Inner").gameObject:GetComponent(UI.ListView)
    end)");
  Steps(3);
  Run("top = Shelf(0); top.Delegate.luaTable.sizes = {40, 50, 60, 40, 50, 60}");
  Step({"list", "top"});
  EXPECT_EQ(Eval<int>("top.NumberOfCells"), 6);
  EXPECT_EQ(Eval<int>("top.Delegate:GetNumberOfCells(top)"), 6);
  // The first shelf spans the top 60 of the viewport, from 250 down to 190.
  Press({150, 225});
  Pull({-15, 0}, 8, {"list", "top"});
  Release();
  Steps(30, {"list", "top"});
  const float across = Eval<float>("top.ScrollPosition");
  EXPECT_GT(across, 50);
  EXPECT_EQ(Eval<float>("list.ScrollPosition"), 0);

  // A drag across the shelf's axis goes to the outer list.
  Press({150, 225});
  Pull({0, 15}, 6, {"list", "top"});
  Release();
  Steps(10, {"list", "top"});
  EXPECT_GT(Eval<float>("list.ScrollPosition"), 50);
  EXPECT_EQ(Eval<float>("top.ScrollPosition"), across);
}

TEST_F(ListView, ACallbackMayReloadOrClearItsOwnList) {
  Run(R"(
    list, source = List{sizes = {50, 50, 50, 50, 50, 50, 50, 50, 50, 50}}
    reloads = 0
    list.cellViewVisibilityChanged = function(cell)
      if cell.active and cell.dataIndex == 5 and reloads == 0 then
        reloads = reloads + 1
        source.sizes = {30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30}
        list:ReloadData(0.5)
      end
    end)");
  Steps(2);
  Run("list.ScrollPosition = 200");
  Steps(3);
  EXPECT_EQ(Eval<int>("reloads"), 1);
  EXPECT_EQ(Eval<float>("list.ScrollPosition"), (12 * 30 - 200) / 2);

  // Clearing destroys the cells, and the list shows none until it reloads.
  Run(R"(
    list.cellViewVisibilityChanged = function(cell)
      if not cell.active then list:ClearAll() end
    end
    list.ScrollPosition = 0)");
  Frames(3);
  EXPECT_EQ(Eval<int>("list.Container.transform.childCount"), 2);
  Run("list.cellViewVisibilityChanged = nil; list:ReloadData()");
  Steps(2);
  EXPECT_EQ(Eval<int>("list.StartCellViewIndex"), 0);
}

}  // namespace
}  // namespace tamrik
