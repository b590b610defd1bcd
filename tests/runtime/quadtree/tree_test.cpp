/*
 * Tests the tree beneath the launcher: which node a record settles in, the order in which an owner
 * hears of loading and unloading, the view test, and the lines drawn for debugging. Most trees are
 * built directly in Lua, without a running map.
 */
#include "platform/render/world/gizmos.h"
#include "tests/runtime/quadtree/map_game.h"

namespace tamrik {
namespace {

using QuadTree = test::MapGame;

// `pathTo` spells the way to the node as child numbers. For (100, 100) in a square reaching from
// -500 to 500, quarter 4 begins at 0, two steps into quarter 1 narrow it to 0..125, and two into 4
// give 93.75..125. The box measures 2 * 0.5 = 1, so at x = -0.5 it touches the middle line and
// stays in the root, as does a position that is not a number. Dropping the tree and collecting
// checks that the root stands without it.
TEST_F(QuadTree, ARecordDescendsWhileItMeetsOneQuarterOnly) {
  Run(R"lua(
    local function pathTo(node)
      if #node.objDataList > 0 then return "" end
      for index, child in ipairs(node.childList) do
        if child:FindObjData(7) then return index .. pathTo(child) end
      end
    end
    for _, case in ipairs {
      { V(100, 0, 100), "41144" }, { V(-499, 0, 499), "22222" }, { V(250, 0, -100), "3" },
      { V(0, 0, 100), "" }, { V(-0.5, 0, 100), "" }, { V(100, 10, 100), "" }, { V(0 / 0, 0, 9), "" },
    } do
      local tree = Map.QuadTree(config.bounds, nil)
      tree:InsertObjData(Map.ObjData(7, case[1], noTurn, V(2, 2, 2), V(0.5, 0.5, 0.5)))
      local root = tree.root
      tree = nil
      collectgarbage()
      assert(pathTo(root) == case[2], tostring(case[1]) .. " went to " .. pathTo(root))
    end
  )lua");
}

// Body 1 lies on the root's middle line, 2 on that of a quarter, and 3 deeper, hence "+3 +2 +1". A
// second `Inside` repeats nothing. `Remove` reports body 4 although it was never loaded, but only
// once, and `Dispose` reports the other three again after `Outside` already did.
TEST_F(QuadTree, TellsAScriptsOwnerOfChildrenBeforeTheirParents) {
  Run(R"lua(
    local owner = {}
    function owner:LoadAsync(record) table.insert(events, "+" .. record.rid) end
    function owner:UnloadAsync(rid) table.insert(events, "-" .. rid) end
    local tree = Map.QuadTree(config.bounds, owner)
    for id, x in ipairs { 0, 250, 240, -400 } do
      tree:InsertObjData(Map.ObjData(id, V(x, 0, 240), noTurn, V.one, V.one))
    end
    over(245, 240)
    tree:Inside(camera); tree:Inside(camera); heard("+3 +2 +1")
    tree:Outside(camera); heard("-3 -2 -1")
    tree:Remove(4); tree:Remove(4); heard("-4")
    tree:Dispose(); heard("-3 -2 -1")
    assert(tree:FindObjData(1) == nil)
  )lua");
}

// The edge is 60 * tan(30°) = 34.6 from the middle, and a cube reaches 0.5 nearer: at 34 it is
// seen, at 36 it is not. A ratio of 2 moves the edge to 69.3 and 0.5 moves it to 17.3. The ratio
// widens only sideways, so a cube 1010 below the camera stays out of view at 2.
TEST_F(QuadTree, TheViewRatioScalesTheViewSideways) {
  // The ground is seen up to z = 34.6.
  Run(R"lua(
    for _, case in ipairs {
      { V(0, 0, 34), 1, true }, { V(0, 0, 36), 1, false }, { V(0, 0, 68), 2, true },
      { V(0, 0, 71), 2, false }, { V(0, 0, 19), 0.5, false }, { V(100, 0, 0), 2, true },
      { V(0, 0, 34), -1, true }, { V(0, 0, 36), 0, false }, { V(0, -950, 0), 2, false },
    } do
      local seen = Map.Expand.CheckBoundIsInCamera(Engine.Bounds(case[1], V.one), camera, case[2])
      assert(seen == case[3], tostring(case[1]) .. " at " .. case[2])
    end
  )lua");
}

TEST_F(QuadTree, GizmosShowTheNodesAndTheFrustumWhenAskedFor) {
  Run("map:OnInit(config, camera); put(1, 250, 250); map:OnStart(); walk(-250, -250)");
  render::Gizmos& gizmos = render::Gizmos::Get();
  // Disabled gizmos must collect nothing even though the map is running.
  EXPECT_TRUE(gizmos.Collect().empty());

  gizmos.enabled = true;
  const auto lines = gizmos.Collect();
  const auto boxes = [&](Color color) {
    // A box is drawn as 12 edges, so the lines of one color divided by 12 give its number of
    // boxes.
    return std::ranges::count(lines, color, &render::Gizmos::Line::color) / 12;
  };
  EXPECT_EQ(boxes({1, 0, 0}), 2);
  EXPECT_EQ(boxes({0, 0, 1}), 1);
  EXPECT_EQ(boxes({0, 1, 0}), 6);
  EXPECT_EQ(boxes({1, 1, 0}), 1);
}

}  // namespace
}  // namespace tamrik
