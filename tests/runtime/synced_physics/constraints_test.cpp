/*
 * Checks constraints between 3D bodies, both those a template declares and one a script connects
 * by hand. The first test follows a swinging chain, then replays it from a snapshot and compares
 * checksums step by step. The second takes a world clone before connecting a rope, so that
 * restoring the clone must undo the connection but leave the component's settings usable.
 */
#include "tests/runtime/synced_physics/physics_game.h"

namespace tamrik::test {
namespace {

/// A hook, and three links that hang from it on ball joints, half a metre apart. The template puts
/// the links out to the side, so that the chain swings.
constexpr const char* chain = R"({"name": "Chain", "components": [
    {"type": "FrameSync.TSSphereCollider", "radius": 0.1}], "children": [
  {"name": "L1", "components": [
    {"type": "Engine.Transform", "localPosition": [0.5, 0, 0]},
    {"type": "FrameSync.TSSphereCollider", "radius": 0.1}, {"type": "FrameSync.TSRigidBody"},
    {"type": "FrameSync.TSConstraint", "body2": "#", "localAnchor1": [-0.5, 0, 0]}]},
  {"name": "L2", "components": [
    {"type": "Engine.Transform", "localPosition": [1, 0, 0]},
    {"type": "FrameSync.TSSphereCollider", "radius": 0.1}, {"type": "FrameSync.TSRigidBody"},
    {"type": "FrameSync.TSConstraint", "body2": "#L1", "localAnchor1": [-0.25, 0, 0]}]},
  {"name": "L3", "components": [
    {"type": "Engine.Transform", "localPosition": [1.5, 0, 0]},
    {"type": "FrameSync.TSSphereCollider", "radius": 0.1}, {"type": "FrameSync.TSRigidBody", "mass": 5},
    {"type": "FrameSync.TSConstraint", "kind": "PointPointDistance", "body2": "#L2",
     "localAnchor2": [0, 0, 0], "softness": 0.001}]}]})";

class SyncedConstraints : public PhysicsGame {
 protected:
  SyncedConstraints() { Run("checksum = TS.ChecksumExtractor.GetEncodedChecksum"); }
};
// The constraint components used here belong to the 3D world, so the suite has no flat variant.
INSTANTIATE_TEST_SUITE_P(, SyncedConstraints, testing::Values("3D"));

// Straight down, three links of 0.5 reach from 10 to 8.5; the bounds 8.45 and 9 thus allow a
// little stretch but demand a real swing. The rod's distance is not in the template: it comes from
// the starting positions, 1.5 - 1 = 0.5. The snapshot is taken after 50 + 100 steps, hence tick
// 150, and the chain is built again before loading so that the snapshot finds its bodies.
TEST_P(SyncedConstraints, ATemplateChainSwingsOnItsHookAndGoesOnExactlyFromASnapshot) {
  Launch("demo", {{"chain.prefab.json", chain}});
  Prepare();
  Run("checksum = TS.ChecksumExtractor.GetEncodedChecksum");
  Run("handle = Packlet.LoadAssetAsync('chain.prefab.json')");
  // The template must be loaded before `build` can instantiate it.
  Until("handle.asset");
  Run(R"(
    local function build()
      local made = launcher:SyncedInstantiate(handle.asset, FP.Vector3(0, 10, 0), FP.Quaternion.Identity)
      local links = {}
      for i = 1, 3 do links[i] = made.transform:Find('L' .. i).gameObject end
      return links
    end
    local function joint(link) return link:GetComponent(TS.TSConstraint) end
    local function from(link)
      return FP.Vector3.Distance(pose(link).position, FP.Vector3(0, 10, 0))
    end

    local links = build()
    for i, link in ipairs(links) do assert(joint(link).isConnected, i) end
    local rod = joint(links[3])
    assert(rod.kind == TS.TSConstraintKind.PointPointDistance and rod.distance == FP.Number(0.5))
    assert(rod.softness == FP.Number(0.001) and rod.Constraint.Softness == rod.softness)
    assert(joint(links[1]).biasFactor == FP.Number(1) and joint(links[1]).softness == FP.Number(0))

    step(50)
    local lowest = FP.Number(10)
    for _ = 1, 100 do
      step(1)
      near(from(links[1]), 0.5, 0.01)
      near(FP.Vector3.Distance(pose(links[3]).position, pose(links[2]).position), 0.5, 0.01)
      if pose(links[3]).position.y < lowest then lowest = pose(links[3]).position.y end
    end
    assert(lowest > FP.Number(8.45) and lowest < FP.Number(9), tostring(lowest))

    local snapshot, future = launcher:GetSnapshot(), {}
    assert(snapshot.buffer:find('"clonedConstraints":{"0":', 1, true))
    for i = 1, 50 do step(1); future[i] = checksum() end

    launcher:OnReset()
    launcher:OnStart()
    build()
    launcher:UseSnapshot(150, snapshot)
    for i = 1, 50 do step(1); assert(checksum() == future[i], i) end
  )");
}

// The weight starts 2 from the hook and the rope allows 3, so it falls freely at first and ends up
// hanging at 3. Connect refuses a missing body2 and the rope's own object. After the restore the
// weight is back at height 5, and one second of free fall takes it below 1. Distance is still 3
// then, so the rope can be connected again without being set up anew.
TEST_P(SyncedConstraints, AScriptTiesTwoBodiesAndARestoreTakesTheTieBack) {
  Run(R"(
    local hook, weight = put(make('hook', 'Ball'), 0, 5), put(make('weight', 'Ball', 'Body'), 2, 5)
    local rope = weight:AddComponent(TS.TSConstraint)
    rope.kind, rope.behavior = TS.TSConstraintKind.PointPointDistance, Physics3D.DistanceBehavior.LimitMaximumDistance
    rope.distance = 3
    fails('body2', rope.Connect, rope)
    rope.body2 = weight
    fails('another object', rope.Connect, rope)
    rope.body2 = hook
    fails('softness', function() rope.softness = -1 end)
    assert(rope.softness == FP.Number(0) and not rope.isConnected)

    local clone = TS.PhysicsManager.instance:GetWorldClone()
    clone:Clone()
    rope:Connect()
    assert(rope.isConnected and rope.distance == FP.Number(3) and rope.Constraint.Body2 == hook:GetComponent(TS.TSCollider).Body)
    step(100)
    near(FP.Vector3.Distance(pose(weight).position, pose(hook).position), 3, 0.01)

    clone:Restore()
    assert(not rope.isConnected)
    step(50)
    assert(pose(weight).position.y < FP.Number(1), 'the weight falls once the rope is gone')
    rope:Connect()
    assert(rope.isConnected and rope.distance == FP.Number(3))
    tie = rope.Constraint
    Engine.Destroy(rope)
  )");
  // Destroying the component takes effect over the frames; `tie` is global so that the constraint
  // can still be inspected after its component has gone.
  Frames();
  Run("assert(tie.Space == nil)");
}

}  // namespace
}  // namespace tamrik::test
