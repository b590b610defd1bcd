/*
 * Builds small 2D mechanisms from Lua and checks that their joints hold, break, reject bad
 * settings, load from templates and survive snapshots and restores. The fixture's chunk defines
 * the helpers and a table of rigs; a rig returns a gauge function and a tolerance, and the tests
 * step the world and read the gauges. Helpers place and measure relative to the global `origin`,
 * which has to be that of the rig in question at the time of the call. Some tests also drive the
 * world manager and world clones from C++ between chunks.
 */
#include "platform/engine/scene/scene_object.h"
#include "runtime/simulation/physics/physics_manager.h"
#include "runtime/simulation/physics/world_manager_2d.h"
#include "tests/runtime/synced_physics/physics_game.h"

namespace tamrik::test {
namespace {

using testing::HasSubstr;

/// 2D joints as scripts make them. Besides what `PhysicsGame` has, chunks have
///   box(x, y, static)          a placed unit box, dynamic unless static
///   joint(object, kind, set)   a joint of that kind ("Revolute") on the object, with the settings
///                              of the table, made at once
///   at(object), angle(object)  where it is, relative to the rig's origin, and its angle in radians
///   rigs                       by name, a function(origin) that builds a rig and returns its
///   gauge:
///                              how far it is from what the joint holds, 0 when it holds exactly
class Joints2D : public PhysicsGame {
 protected:
  // Defines the helpers anew for each test. In the chunk, buildRigs sorts the names because the
  // order of `pairs` is not fixed: a second build has to create the same bodies in the same order
  // for a snapshot to fit. Rigs stand 20 apart so that they do not collide. A gauge often adds a
  // second term, such as max(y + 1, 0), that stays above 0 until the load has really moved the
  // body, so a rig that hangs still does not pass.
  Joints2D() { Run(rigs); }

  // Gravity is 10 and a box has mass 1. The spring sags by 10 / (2 pi)^2 = 0.2533 below its length
  // 2; the wheel's 0.0633 is a quarter of that, as for twice the frequency. Friction 20 plus
  // gravity slow the box by 0.6 per step of 0.02 s, so speeds 5.4, 4.8 down to 0 add up to a rise
  // of 0.54. The prismatic axis (3, 4) is normalised, and its limit 2.5 ends at (1.5, 2). The
  // pulley keeps light + 2 * heavy at -3 - 6 = -9.
  static constexpr const char* rigs = R"(
    origin = V(0, 0)
    function box(x, y, static)
      local object = make('box', 'Box')
      if not static then object:AddComponent(TS.TSRigidBody2D) end
      return put(object, origin.x:ToFloat() + x, origin.y:ToFloat() + y)
    end
    made = {}
    function joint(object, kind, set)
      local joint = object:AddComponent(TS['TS' .. kind .. 'Joint2D'])
      for name, value in pairs(set or {}) do joint[name] = value end
      joint:Connect()
      assert(joint.hasJoint)
      made[#made + 1] = joint
      return joint
    end
    function at(object) return pose(object).position - origin end
    function angle(object) return pose(object).rotation * FP.Number.Pi / 180 end
    local function size(v) return v:Length():ToFloat() end
    local function abs(n) return math.abs(type(n) == 'number' and n or n:ToFloat()) end
    -- Where a point of the object's own frame is, relative to the origin.
    local function point(object, x, y)
      local turn, place = angle(object):ToFloat(), at(object)
      local c, s = math.cos(turn), math.sin(turn)
      return V(place.x:ToFloat() + x * c - y * s, place.y:ToFloat() + x * s + y * c)
    end
    local function hinge(object, anchor) return joint(object, 'Revolute', {LocalAnchorB = anchor}) end

    rigNames = {}
    function buildRigs()
      if #rigNames == 0 then
        for name in pairs(rigs) do rigNames[#rigNames + 1] = name end
        table.sort(rigNames)
      end
      local gauges = {}
      for row, name in ipairs(rigNames) do
        origin = V(20 * row, 10)
        local gauge, tolerance = rigs[name]()
        gauges[name] = {gauge = gauge, tolerance = tolerance, origin = origin}
      end
      return gauges
    end

    rigs = {
      angle = function()
        local a, b = box(0, 0), box(2, 0)
        hinge(a); hinge(b, V(0, 1))
        body(b).velocity, body(b).angularVelocity = V(3, 0), 3
        joint(b, 'Angle', {BodyA = collider(a)})
        return function() return abs(angle(b) - angle(a)) end, 0.03
      end,
      ['fixed angle'] = function()
        local b = box(0.5, 0)
        hinge(b, V(-0.5, 0)); joint(b, 'FixedAngle')
        return function() return abs(angle(b)) end, 0.01
      end,
      rod = function()
        local b = box(3.5, 0)
        joint(b, 'Distance', {LocalAnchorA = origin, LocalAnchorB = V(-0.5, 0)})
        return function() return abs(size(point(b, -0.5, 0)) - 3) end, 0.01
      end,
      spring = function()
        local b = box(0, -2)
        joint(b, 'Distance', {LocalAnchorA = origin, Frequency = 1, DampingRatio = 1})
        return function() return abs(at(b).y + 2.2533) end, 0.01
      end,
      ['fixed mouse'] = function()
        local b = box(0, 0)
        body(b).angularDrag = 10
        joint(b, 'FixedMouse', {LocalAnchorB = V(0, 0.5), _targetA = origin + V(2, 1)})
        return function() return size(point(b, 0, 0.5) - V(2, 1)) end, 0.02
      end,
      friction = function()
        local b = box(0, 0)
        body(b).velocity, body(b).angularVelocity = V(0, 6), 5
        joint(b, 'Friction', {MaxForce = 20, MaxTorque = 2})
        return function() return abs(at(b).y - 0.54) + abs(body(b).angularVelocity) end, 0.01
      end,
      gear = function()
        local pinion, rack = box(0, 0), box(2, 0)
        local rail = joint(rack, 'Prismatic', {_localXAxisA = V(0, 1), _enableLimit = true,
                                               _lowerTranslation = -20, _upperTranslation = 1})
        joint(pinion, 'Gear', {JointA = hinge(pinion), JointB = rail, _ratio = 3})
        return function() return abs(angle(pinion) + 3 * at(rack).y) + math.max(at(rack).y:ToFloat() + 1, 0) end, 0.01
      end,
      motor = function()
        local b = box(0, 0)
        joint(b, 'Motor', {_linearOffset = origin + V(1, 2), _angularOffset = 1, _maxForce = 200,
                           _maxTorque = 100})
        return function() return size(at(b) - V(1, 2)) + abs(angle(b) - 1) end, 0.01
      end,
      prismatic = function()
        local b = box(0, 0)
        joint(b, 'Prismatic', {_localXAxisA = V(3, 4), _enableLimit = true, _lowerTranslation = -1,
                               _upperTranslation = 2.5, _enableMotor = true, _motorSpeed = 5,
                               _maxMotorForce = 50})
        return function() return size(at(b) - V(1.5, 2)) + abs(angle(b)) end, 0.01
      end,
      pulley = function()
        local light, heavy = box(-2, -3), box(2, -3)
        body(heavy).mass = 5
        joint(heavy, 'Pulley', {BodyA = collider(light), GroundAnchorA = origin + V(-2, 0),
                                GroundAnchorB = origin + V(2, 0), Ratio = 2})
        return function()
          return abs(at(light).y + 2 * at(heavy).y + 9) + math.max(at(heavy).y:ToFloat() + 3.5, 0)
        end, 0.01
      end,
      revolute = function()
        local upper, lower = box(2, 0), box(4, 0)
        joint(upper, 'Revolute', {LocalAnchorB = V(-2, 0), _enableLimit = true,
                                  _lowerAngle = -0.5, _upperAngle = 0.5})
        joint(lower, 'Revolute', {BodyA = collider(upper), LocalAnchorB = V(-1, 0)})
        return function()
          return size(point(upper, -2, 0)) + size(point(upper, 1, 0) - point(lower, -1, 0))
              + math.max(-0.5 - angle(upper):ToFloat(), 0)
        end, 0.03
      end,
      rope = function()
        local b = box(0, -1)
        joint(b, 'Rope', {LocalAnchorA = origin, MaxLength = 3})
        return function() return abs(at(b).y + 3) end, 0.01
      end,
      slider = function()
        local below, above = box(0, -2), box(0, 2)
        for _, b in ipairs {below, above} do
          joint(b, 'Slider', {LocalAnchorA = origin, MinLength = 1, MaxLength = 3})
        end
        return function() return abs(at(below).y + 3) + abs(at(above).y - 1) end, 0.01
      end,
      weld = function()
        local wall, beam = box(0, 0, true), box(4, 0)
        body(beam).mass = 1000
        joint(beam, 'Weld', {BodyA = collider(wall), LocalAnchorB = V(-4, 0)})
        return function() return size(at(beam) - V(4, 0)) + abs(angle(beam)) end, 0.01
      end,
      wheel = function()
        local b = box(0, 0)
        body(b).velocity = V(5, 0)
        joint(b, 'Wheel', {m_enableMotor = true, m_motorSpeed = 4, m_maxMotorTorque = 10})
        return function() return size(at(b) + V(0, 0.0633)) + abs(body(b).angularVelocity - 4) end, 0.01
      end,
    }
  )";
};
INSTANTIATE_TEST_SUITE_P(, Joints2D, testing::Values("2D"));

// The first 100 steps let the rigs settle and are not measured; over the next 200 the largest
// reading of each gauge counts, so a brief slip fails too. `origin` is set back to the rig's own
// before its gauge is read, since the gauges measure through `at` and `point`. Failures are
// gathered, so that one run names each rig that is out of tolerance.
TEST_P(Joints2D, EachKindHoldsItsConstraintUnderLoad) {
  Run(R"(
    local gauges, worst = buildRigs(), {}
    for name in pairs(gauges) do worst[name] = 0 end
    step(100)
    for _ = 1, 200 do
      step(1)
      for name, g in pairs(gauges) do
        origin = g.origin
        worst[name] = math.max(worst[name], g.gauge())
      end
    end
    local failed = {}
    for name, g in pairs(gauges) do
      if worst[name] > g.tolerance then failed[#failed + 1] = name .. ' ' .. worst[name] end
    end
    table.sort(failed)
    assert(#failed == 0, table.concat(failed, ', '))
  )");
}

// Each box hangs with a load of 1 * 10 = 10, so a breakpoint of 11 holds and one of 9 breaks. A
// broken joint is disabled but still exists, which is why setting Enabled can mend it, once the
// breakpoint has been raised. Removing a body also removes a joint that another object's component
// has on it. Settings then fall back to those given before the joint was made: Breakpoint reads 9
// again, not MaxValue.
TEST_P(Joints2D, BreaksBeyondItsBreakpointAndCanBeMendedByScripts) {
  Run(R"(
    origin = V(0, 10)
    local held, dropped = box(0, 0), box(5, 0)
    local strong = joint(held, 'Revolute', {Breakpoint = 11})
    local weak = joint(dropped, 'Revolute', {Breakpoint = 9})
    step(50)
    assert(strong.Enabled and not weak.Enabled and weak.hasJoint)
    near(at(held).y, 0, 0.001); assert(at(dropped).y < FP.Number(-4))
    weak.Breakpoint, weak.Enabled = FP.Number.MaxValue, true
    assert(weak.Enabled)

    -- A body that goes takes its joints, and they come back, as they were given, with it.
    local base, swing = box(10, 0, true), box(12, 0)
    local tie = joint(swing, 'Revolute', {BodyA = collider(base)})
    for _, object in ipairs {base, dropped} do launcher:RemoveBody(object) end
    assert(not tie.hasJoint and not weak.hasJoint and weak.Breakpoint == FP.Number(9))
    put(base, 10, 10); put(dropped, 5, 10)
    assert(tie.hasJoint and weak.hasJoint)
  )");
}

// The second build fills the fresh world with the same bodies and joints before the snapshot is
// loaded over them. `made` is emptied first, because the joints of the first build went with the
// reset and would fail the hasJoint check. Equal checksums after 120 more steps mean that what the
// joints carry from step to step was restored as well.
TEST_P(Joints2D, AWorldOfEveryKindGoesOnTheSameAfterItsSnapshotIsLoadedIntoAFreshOne) {
  Run(R"(
    buildRigs()
    step(60)
    local tick, snapshot = launcher.Tick, launcher:GetSnapshot()
    step(120)
    local expected = TS.ChecksumExtractor.GetEncodedChecksum()

    launcher:OnReset(); launcher:OnStart()
    made = {}
    buildRigs()
    launcher:UseSnapshot(tick, snapshot)
    for _, joint in ipairs(made) do assert(joint.hasJoint) end
    step(120)
    assert(TS.ChecksumExtractor.GetEncodedChecksum() == expected)
  )");
}

// Some settings are wrong when assigned and must fail there; one goes bad later. `waiting` gets
// its BodyA while that collider still exists, and the object is destroyed afterwards, so the error
// can only come up when the joint is to be made. The stranger is not placed in the launcher's
// world, which leaves it free to get its body from another one.
TEST_P(Joints2D, BadSettingsAreErrorsThatNameTheSettingAndChangeNothing) {
  Run(R"(
    origin = V(0, 10)
    a, b, gone, stranger = box(0, 0), box(3, 0), box(6, 0), make('stranger', 'Box', 'Body')
    hinge = joint(b, 'Revolute', {BodyA = collider(a)})
    waiting = stranger:AddComponent(TS.TSRopeJoint2D)
    waiting.BodyA, goneCollider = collider(gone), collider(gone)
    Engine.Destroy(gone)
  )");
  // Lets the destruction of `gone` take effect; the chunks below need a destroyed collider that
  // Lua still refers to.
  Frames();
  const auto stranger = Eval<std::shared_ptr<engine::SceneObject>>("stranger");
  // A second world beside the launcher's own. It has to outlive the last chunk, which relies on
  // the stranger's body belonging to it.
  const auto other = std::make_shared<WorldManager2D>();
  other->Init();
  // Reads each setting before and after the refused assignment, so a setter that stores first and
  // checks later would be caught. The joint's own collider is refused as BodyA, and a gear refuses
  // a rope or pulley as its input, while the rig above gives it a revolute and a prismatic joint.
  Run(R"(
    local rail, pulley = b:AddComponent(TS.TSPrismaticJoint2D), b:AddComponent(TS.TSPulleyJoint2D)
    local gear, rope = a:AddComponent(TS.TSGearJoint2D), a:AddComponent(TS.TSRopeJoint2D)
    for _, case in ipairs {
      {hinge, '_motorSpeed', math.huge}, {hinge, '_motorSpeed', 0 / 0},
      {hinge, '_maxMotorTorque', -1}, {hinge, 'Breakpoint', -1}, {rail, '_localXAxisA', V(0, 0)},
      {pulley, 'Ratio', 0}, {rail, 'BodyA', collider(b)}, {hinge, 'BodyA', collider(b)},
      {rail, 'BodyA', goneCollider}, {gear, 'JointA', rope}, {gear, 'JointB', pulley},
      {hinge, 'LocalAnchorA', nil}, {gear, 'BodyA', collider(b)},
    } do
      local joint, setting, value = table.unpack(case)
      local before = joint[setting]
      fails(setting, function() joint[setting] = value end)
      assert(joint[setting] == before, setting)
    end
  )");
  // Its body is made all the same.
  EXPECT_THAT([&] { other->AddBodies(*stranger); },
              testing::ThrowsMessage<Error>(
                  HasSubstr("the joint on 'stranger': BodyA: the collider is destroyed")));
  // The failed joint did not cost the stranger its body, and making it by hand repeats the error.
  // With that body in the other world, the collider is no longer acceptable to a joint in this
  // one.
  Run(R"(
    assert(collider(stranger).hasBody and not waiting.hasJoint and hinge.hasJoint)
    fails('BodyA: the collider is destroyed', waiting.Connect, waiting)
    local rope = a:GetComponent(TS.TSRopeJoint2D)
    fails('BodyA: the body is in another world', function() rope.BodyA = collider(stranger) end)
    assert(rope.BodyA == nil)
  )");
}

// In the references "#" is the template's root and "#upper" the child of that name. Two copies are
// made to show that each joint finds the bodies of its own copy. LocalAnchorA is not given and is
// worked out from the placement: upper's position 2 plus its anchor -2 is the post's centre, (0,
// 0). The moving parts are triggers, so they can swing past one another, and the motor's torque of
// 1000 keeps the hinge at 1.5 despite the hanging box.
TEST_P(Joints2D, TemplatesCarryJointsThatTheLauncherMakesWithTheirBodies) {
  Launch("demo", {{"chain.prefab.json", R"({"name": "post", "components": [
      {"type": "FrameSync.TSBoxCollider2D"}],
    "children": [
      {"name": "upper", "components": [
        {"type": "Engine.Transform", "localPosition": [2, 0, 0]},
        {"type": "FrameSync.TSBoxCollider2D", "isTrigger": true}, {"type": "FrameSync.TSRigidBody2D"},
        {"type": "FrameSync.TSRevoluteJoint2D", "BodyA": "#", "LocalAnchorB": [-2, 0],
         "_enableMotor": true, "_motorSpeed": 1.5, "_maxMotorTorque": 1000}]},
      {"name": "lower", "components": [
        {"type": "Engine.Transform", "localPosition": [2, -3, 0]},
        {"type": "FrameSync.TSBoxCollider2D", "isTrigger": true}, {"type": "FrameSync.TSRigidBody2D"},
        {"type": "FrameSync.TSRopeJoint2D", "BodyA": "#upper", "MaxLength": 3.5, "Breakpoint": 500},
        {"type": "FrameSync.TSFixedAngleJoint2D"}]}]})"}});
  Prepare();
  Run(R"(
    handle = Packlet.LoadAssetAsync('chain.prefab.json')
  )");
  Until("handle.asset");
  Run(R"(
    local chains = {}
    for i, x in ipairs {-10, 10} do
      chains[i] = launcher:SyncedInstantiate(handle.asset, FP.Vector3(x, 20, 0), FP.Quaternion.Identity)
    end
    step(100)
    for i, post in ipairs(chains) do
      local upper = post.transform:Find('upper').gameObject
      local lower = post.transform:Find('lower').gameObject
      local hinge = upper:GetComponent(TS.TSRevoluteJoint2D)
      local rope = lower:GetComponent(TS.TSRopeJoint2D)
      assert(hinge.hasJoint and rope.hasJoint and rope.Breakpoint == FP.Number(500))
      near(pose(lower).rotation, 0, 0.1)
      assert(hinge.BodyA == collider(post) and rope.BodyA == collider(upper))
      assert(hinge.LocalAnchorA == V(0, 0) and hinge._motorSpeed == FP.Number(1.5))
      near(body(upper).angularVelocity, 1.5, 0.01)
      local apart = (pose(lower).position - pose(upper).position):Length()
      assert(apart <= FP.Number(3.51), apart:ToFloat())
    end
  )");
}

// Switches between two saved worlds, one without a joint and one with the joint of `first`. After
// each restore a component must report a joint only if that world holds one of its own.
TEST_P(Joints2D, ARestoredWorldTakesBackWhichComponentEachJointIsOf) {
  Run(R"(
    origin = V(0, 10)
    a, b = box(0, 0), box(0, -2)
  )");
  const auto manager = PhysicsManager::instance;
  const auto before = manager->GetWorldClone(), after = manager->GetWorldClone();
  before->Clone(false);
  Run(R"(
    first = joint(b, 'Distance', {BodyA = collider(a), Frequency = 2})
    first.Frequency = 3
  )");
  // Taken while the joint of `first` exists, with its Frequency already changed to 3.
  after->Clone(false);
  before->Restore();
  Run(R"(
    -- It is back to what it was given before it was made.
    assert(not first.hasJoint and first.Frequency == FP.Number(2) and first.Length == nil)
    second = joint(b, 'Distance', {BodyA = collider(a)})
    Engine.Destroy(first)
  )");
  // The destruction of `first` takes effect here, and must not take along the joint that `second`
  // has made between the same two bodies.
  Frames();
  Run("assert(second.hasJoint and second.Length == FP.Number(2))");
  // This world has the joint of `first`, whose component is destroyed by now; `second` must not be
  // credited with it.
  after->Restore();
  Run("assert(not second.hasJoint)");
}

}  // namespace
}  // namespace tamrik::test
