/*
 * Drives the light simulation with Lua scripts whose asserts are the expectations, and checks the
 * motors of its grab spring from C++ as well. Scripts that need a world call `NewSimulation`
 * first, because random draws fail without one. Time then moves by explicit `Update` calls of 0.05
 * seconds, so expected positions and speeds follow from a count of steps. Comparisons are exact on
 * raw fixed-point values where the arithmetic is known and approximate where the solver is
 * involved.
 */
#include "platform/engine/input.h"
#include "runtime/simulation/light/motorized_grab_spring.h"
#include "tests/runtime/light_simulation/simulation_game.h"

namespace tamrik {
namespace {

using LightSimulation = test::SimulationGame;

// The raw time shows that the step is rounded down: 0.05 is 214748364 raw, and twenty of those
// make 4294967280, 16 short of one second. In that second gravity brings the body to -19.62.
// `SetUpdateTime` also puts the solver iterations back to 10, so a custom count has to be set
// after it. The script drops its own references before collecting, as they would keep the old
// world alive and `body.Space` set.
TEST_F(LightSimulation, TwoWorldsStepApart) {
  Run(R"lua(
    Sim.NewSimulation()
    local sim, world = Sim.Inst, Sim.Inst.PhysicsWorld
    assert(sim == Sim.OnlineSimulation and world.Gravity.Y.Raw == -84267258347)
    for _, stranger in ipairs { 1, "body", {}, V(), sim } do sim:Add(stranger); sim:Remove(stranger) end
    local body = cube(V())
    sim:Add(body)
    for _ = 1, 20 do sim:Update() end
    assert(sim.CurrentTick == 20 and sim.CurrentTime.Raw == 4294967280)
    assert(Sim.OfflineSimulation.CurrentTick == 0)
    near(body.LinearVelocity, V(0, -19.62, 0))

    world.TimeStepSettings.SolverIterations = 3
    sim:SetUpdateTime(0.25)
    assert(sim.UpdateStepTimeFloat == 0.25 and world.TimeStepSettings.StepDuration == N(0.25))
    assert(world.TimeStepSettings.SolverIterations == 10)

    Sim.NewSimulation()
    sim, world = nil, nil
    collectgarbage()
    assert(Sim.Inst.CurrentTick == 0 and body.Space == nil)
  )lua");
}

// Eighteen steps are 0.9 seconds, in which the ball slides 2 * 0.9 = 1.8 sideways, drops two units
// and is back at height 3. Friction would shorten the first number and a lossy bounce the second.
TEST_F(LightSimulation, TheSlickerAndTheBouncierMaterialWin) {
  Run(R"lua(
    Sim.NewSimulation()
    local floor, ball = P.Body(P.Shape.Box(V(50, 1, 50)), 0), cube(V(0, 3, 0))
    floor.Material, ball.Material = P.Material(1, 1, 1), P.Material(0, 0, 0)
    ball.LinearVelocity = V(2, 0, 0)
    Sim.Inst:Add(floor); Sim.Inst:Add(ball)
    for _ = 1, 18 do Sim.Inst:Update() end
    near(ball.Position, V(1.8, 3, 0), 0.1)
  )lua");
}

// The far cube is added first, so the nearest hit can't come from the order of adding. The ray's
// direction has length 2, yet distances are in world units: a cube centred at 4 is hit at 3.5. A
// filter that returns nil rejects the body, just as false does.
TEST_F(LightSimulation, RaysReportTheNearestHitThatPassesTheFilter) {
  Run(R"lua(
    Sim.NewSimulation()
    local sim, far, close, ray = Sim.Inst, cube(V(0, 0, 9)), cube(V(0, 0, 4)), P.Ray(V(), V(0, 0, 2))
    sim:Add(far); sim:Add(close)
    local found, hit = sim:RayCast(ray, 20)
    assert(found and hit.Body == close and hit.Distance == N(3.5) and hit.Normal == V(0, 0, -1))
    found, hit = sim:RayCast(ray, 20, function(body) if body == far then return true end end)
    assert(found and hit.Body == far and hit.Location == V(0, 0, 8.5))
    assert(not sim:RayCast(ray, 3))
    local any, hits = sim:RayCastAll(ray, 20)
    assert(any and #hits == 2)
    any, hits = sim:RayCastAll(ray, 20, function() return false end)
    assert(not any and #hits == 0)
  )lua");
}

// The camera's pitch of 40 must not shorten the input: forward, turned by a yaw of 90, is exactly
// +x. Without an enabled main camera the result is zero.
TEST_F(LightSimulation, InputTurnsWithTheCamerasYaw) {
  engine::Input::FeedKey("up", true);
  Frames();
  Run(R"lua(
    Engine.Camera.main.transform.eulerAngles = Engine.Vector3(40, 90, 0)
    local x, z = Sim.GetInput()
    near(V(N.FromRaw(x), 0, N.FromRaw(z)), V(1, 0, 0))
    Engine.Camera.main.enabled = false
    x, z = Sim.GetCameraDirInput(1, 1)
    assert(x == 0 and z == 0)
  )lua");
}

// A draw depends on the sum of seed, tick and count: with seed 1, the second draw at tick 0 and
// the first at tick 1 are both 77. The sum wraps, and the lowest and highest integers give the
// same number. An invalid range fails without counting, while the range 5 to 5 counts as a draw.
TEST_F(LightSimulation, RandomNumbersFollowSeedTickAndCount) {
  Run(R"lua(
    fails("NewSimulation", Random.RandomInt, 0, 9)
    fails("NewSimulation", Random.SetSeed, 7)
    assert(Random.SeedOffset == 7 and Random.CurrentRandomTimes == 0)

    Sim.NewSimulation()
    Random.SetSeed(1)
    for _, number in ipairs { 24, 77, 29, 81, 33 } do assert(Random.RandomInt(0, 100) == number) end
    fails("'minValue' cannot be greater than maxValue.", Random.RandomInt, 1, 0)
    assert(Random.RandomInt(5, 5) == 5 and Random.CurrentRandomTimes == 6)

    local function first(seed, low, high)
      Random.SeedOffset, Random.CurrentRandomTimes = seed, 0
      return Random.RandomInt(low, high)
    end
    local least, most = -2147483648, 2147483647
    assert(first(0, 0, most) == 1559595546 and first(1, least, most) == -534011720)
    local wrapped = first(least, 0, most)
    assert(first(most, 0, most) == wrapped)
    Sim.Inst:Update()
    assert(first(1, 0, 100) == 77 and first(most, 0, most) == wrapped)
  )lua");
  EXPECT_EQ(TakeErrors(), "");
  // After the first tick a new seed is still stored, but an error is logged.
  Run("Random.SetSeed(9); assert(Random.SeedOffset == 9)");
  EXPECT_THAT(TakeErrors(),
              testing::HasSubstr("Error: 游戏已经开始，修改随机种子会造成不确定。！！！"));
}

// Stiffness, damping and force grow with the mass, so 0.1 and 1000 reach the goal alike. The body
// is turned by 90, which makes the world offset (0.5, 0.5, 0) the local (0, 0.5, 0.5). Released,
// it falls about 10 units in twenty steps, while `GrabbedPosition` keeps its last value. Removing
// the spring from the world leaves its flags set, unlike `Release`.
TEST_F(LightSimulation, TheGrabSpringBringsAnyMassToItsGoal) {
  Run(R"lua(
    for _, mass in ipairs { 0.1, 1000 } do
      Sim.NewSimulation()
      local sim, body, spring = Sim.Inst, cube(V(1, 2, 3), mass), Simulation.MotorizedGrabSpring()
      body.Orientation = Q.Euler(0, 90, 0)
      sim:Add(body); sim:Add(spring)
      assert(spring.IsUpdating and not spring.IsGrabbing and spring.Space == sim.PhysicsWorld)

      spring:Setup(body, V(1.5, 2.5, 3))
      near(spring.LocalOffset, V(0, 0.5, 0.5))
      local linear, angular = spring.linearMotor, spring.angularMotor
      assert(linear == spring.linearMotor and linear.Entity == body and angular.Entity == body)
      assert(linear.Mode == P.MotorMode.Servomechanism and angular.Mode == P.MotorMode.VelocityMotor)
      local m = body.Mass
      assert(linear.Stiffness == m * 60000 and linear.Damping == m * 9000, tostring(linear.Damping))
      assert(linear.MaximumForce == m * 1000 and angular.Softness == N.FromRaw(429496729) / m)
      spring.GoalPosition = V(30, 20, -10)
      for _ = 1, 100 do sim:Update() end
      near(spring.GrabbedPosition, V(30, 20, -10), 0.01)
      near(body.Position + body.Orientation * spring.LocalOffset, V(30, 20, -10), 0.01)

      -- It lets go when it is released, and when it leaves the world.
      if mass < 1 then spring:Release(); spring:Release() else sim:Remove(spring) end
      assert(spring.IsGrabbing == (mass > 1) and spring.IsUpdating == (mass > 1))
      for _ = 1, 20 do sim:Update() end
      assert(body.Position.Y < 11)
      near(spring.GrabbedPosition, V(30, 20, -10), 0.01)
    end
  )lua");
}

TEST(MotorizedGrabSpring, ScalesItsMotorsByTheMass) {
  MotorizedGrabSpring spring;
  const auto body = std::make_shared<physics3d::Body>(physics3d::Shape::Sphere(1), 2);
  spring.Setup(body, {});
  EXPECT_EQ(spring.linearMotor->stiffness, 120000);
  EXPECT_EQ(spring.linearMotor->damping, 18000);
  EXPECT_EQ(spring.linearMotor->maximumForce, 2000);
  EXPECT_EQ(spring.angularMotor->softness.Raw(), 214748364);
  // A mass of zero gives the largest softness instead of a division error.
  body->SetMass(0);
  spring.Setup(body, {});
  EXPECT_EQ(spring.angularMotor->softness, fixed::Fixed::Largest());
}

}  // namespace
}  // namespace tamrik
