/*
 * Runs the launcher with bodies placed by `put` and a camera moved by `walk`, and compares the
 * order of the load and unload events. Records are announced by tree node and not one by one, so a
 * body out of sight may be announced with its node. The tests go from a fixed walk to a random one
 * checked against every body, and then to listeners that change the map while it is being walked.
 */
#include "tests/runtime/quadtree/map_game.h"

namespace tamrik {
namespace {

using MapLauncher = test::MapGame;

// Body 1 lies on the middle line, so it belongs to the root and is announced after body 2 of a
// deeper node, though itself out of view. The second `put` of id 2 is ignored. Quarters are
// visited in a fixed order, so body 3 comes first both in "+3 -2" and in "-3 +2 +4". Removing a
// body that is not shown, or an unknown id, announces nothing.
TEST_F(MapLauncher, WalksOnlyAStartedMapAndResetsToAnEmptyOne) {
  Run(R"lua(
    put(1, 0, 0); map:SetBodyScale(1, V.one); map:RemoveBody(1)
    map:OnStart(); map:OnUpdate()
    fails("needs a camera", map.OnInit, map, config, nil)
    map:OnInit(config, camera)
    assert(camera:GetComponent(Map.QTMCamera).customConfig == config)

    put(1, 0, 400); put(2, 100, 100); put(2, 101, 100); put(3, -400, -400)
    walk(100, 100); heard("")
    map:OnStart()
    walk(100, 100); heard("+2 +1")

    -- A late record waits for its node's next entry, and a moved one stays with its node.
    put(4, 100, 101)
    map:SetBodyPosition(2, V(-400, 0, -400))
    assert(map.worldMap:FindObjData(2).pos == V(-400, 0, -400))
    walk(100, 100); heard("")
    walk(-400, -400); heard("+3 -2")
    walk(100, 100); heard("-3 +2 +4")

    map:RemoveBody(4); map:RemoveBody(3); map:RemoveBody(99); heard("-4")
    map:OnReset(); heard("-2 -1")
    assert(map.qtmState == Map.QTMState.INITIALIZED and not map.worldMap:FindObjData(1))
  )lua");
  // The three come from the body calls made before `OnInit`, when there is no map yet.
  EXPECT_EQ(log.Count("请检查，想要操作的四叉树场景不存在."), 3);
}

// The seed makes each run take the same path, and steps of 460 to 540, wrapped at 1000, jump about
// half the map. Every eighth step tests all 10000 boxes: one in view must be shown. The reverse is
// not required, but fewer than 4000 shown proves that the tree leaves much out, and more than 2500
// seen in total keeps the test from passing on empty views.
TEST_F(MapLauncher, AnnouncesAllThatTheCameraSeesAlongARandomPath) {
  Run(R"lua(
    math.randomseed(12)
    local function between(low, high) return low + (high - low) * math.random() end
    config.bounds = Engine.Bounds(V.zero, V(1000, 20, 1000))
    map:OnInit(config, camera)
    local boxes = {}
    for id = 1, 10000 do
      local at, size = V(between(-490, 490), 0, between(-490, 490)), V.one * between(0.5, 8)
      map:CreateBody(id, at, noTurn, V.one, size)
      boxes[id] = Engine.Bounds(at, size)
    end
    map:OnStart()

    local x, z, seen, sees = 0, 0, 0, Map.Expand.CheckBoundIsInCamera
    camera.farClipPlane = 300
    for step = 1, 200 do
      x, z = (x + between(460, 540)) % 1000 - 500, (z + between(460, 540)) % 1000 - 500
      camera.transform.eulerAngles = V(between(20, 90), between(0, 360), 0)
      walk(x, z)
      if step % 8 == 0 then
        local showing = 0
        for id, box in ipairs(boxes) do
          if sees(box, camera) then seen = seen + 1; assert(shown[id], id .. " is missing") end
          if shown[id] then showing = showing + 1 end
        end
        assert(showing < 4000)
      end
    end
    assert(seen > 2500)
  )lua");
}

// These listeners come after the ones that note events, so an event is noted before its action
// runs. Each case resets the map with empty action tables first, so the actions of the case before
// cannot fire. Removing a body not yet reached skips it, one added to the node being loaded is
// still announced in the same pass, and a reset ends the pass, so body 3 never appears in "+1 +2
// -1 -2". A body whose listener raises counts as shown and is unloaded later.
TEST_F(MapLauncher, ListenersMayChangeTheMapInTheMiddleOfAPass) {
  Run(R"lua(
    local created, destroyed
    map:AddEventListener(function(record) return created[record.rid] and created[record.rid]() end,
                         function(record) return destroyed[record.rid] and destroyed[record.rid]() end)
    map:OnInit(config, camera)
    local function case(onCreate, onDestroy, arriving, leaving)
      created, destroyed = {}, {}
      map:OnReset(); map:OnStart()
      events, created, destroyed = {}, onCreate, onDestroy
      for id = 1, 3 do put(id, 100, 100) end
      walk(100, 100); heard(arriving)
      walk(-300, -300); heard(leaving)
    end
    local function remove(id) return function() map:RemoveBody(id) end end
    local function reset() map:OnReset(); collectgarbage() end

    case({ remove(1) }, {}, "+1 -1 +2 +3", "-2 -3")
    case({ remove(2) }, {}, "+1 +3", "-1 -3")
    case({}, { remove(1), remove(3) }, "+1 +2 +3", "-1 -2 -3")
    case({ function() for id = 4, 6 do put(id, 100, 100) end end }, {},
         "+1 +2 +3 +4 +5 +6", "-1 -2 -3 -4 -5 -6")
    case({ [2] = reset }, {}, "+1 +2 -1 -2", "")
    case({}, { reset, reset }, "+1 +2 +3", "-1 -2 -3")
    case({ function() walk(-300, -300) end }, {}, "+1 -1", "")

    created = { [2] = function() error("no room") end }
    fails("no room", walk, 100, 100); heard("+1 +2")
    walk(-300, -300); heard("-1 -2")
  )lua");
}

}  // namespace
}  // namespace tamrik
