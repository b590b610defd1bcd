/*
 * Checks the scripted physics world itself: joints, motors, triggers, layers, materials and the
 * restoring of a clone. Each test adds bodies above a shared static ground, advances with `step`,
 * and compares where they come to rest. The long chain test also steps a light simulation's world,
 * so that the solver is measured with two different step lengths and gravities. Errors raised
 * inside callbacks are part of what is checked.
 */
#include "tests/runtime/light_simulation/simulation_game.h"

namespace tamrik {
namespace {

class ScriptedWorld : public test::SimulationGame {
 protected:
  // The ground box is one unit high and centred at -0.5, so its top is at 0 and a resting unit
  // cube has its centre at 0.5. Steps of 0.02 make fifty steps one second. `add` returns its
  // argument, which lets bodies and joints be created and added in one expression.
  ScriptedWorld() {
    Run(R"lua(
      world = P.World()
      world.Gravity = V(0, -10, 0)
      world.TimeStepSettings.StepDuration = 0.02
      function add(object) world:Add(object); return object end
      function step(count) for _ = 1, count do world:Step() end end
      ground = add(P.Body(P.Shape.Box(V(100, 1, 100))))
      ground.Position, ground.IsStatic = V(0, -0.5, 0), true
    )lua");
  }
};

// Each joint leaves some freedom, and the resting places show which. The rope starts 3 long and
// may reach 4, so its body sinks from 5 to 4. `FixedAngle` holds the rotation and not the
// position, so that check looks at angles alone, after the initial spin of 3 has been taken out.
// The motor has to lift its cube against gravity, from 1 to 4.
TEST_F(ScriptedWorld, ConstraintsAndMotorsHoldAndRollBack) {
  // The clone is taken before the first step. Restoring it must bring back the removed body and
  // also the rope that left the world with it; the eight bodies are the ground, five hung ones,
  // the sprung one and the motor's. Equal hashes after another 150 steps show that the clone holds
  // everything the solver's result depends on.
  Run(R"lua(
    local function hang(x, kind, ...)
      local body = add(cube(V(x, 5, 0)))
      return body, add(kind(ground, body, ...))
    end
    local pinned = hang(0, P.PointOnPoint, V(0, 6, 0))
    local carried = hang(3, P.Hierarchy)
    local railed = hang(6, P.PointOnLine, V(6, 5, 0), V(1, 0, 0))
    local roped, rope = hang(9, P.PointPointDistance, V(9, 8, 0), V(9, 5, 0))
    rope.Behavior, rope.Distance = P.DistanceBehavior.LimitMaximumDistance, 4
    local level = hang(12, P.FixedAngle)
    level.AngularVelocity = V(0, 3, 0)
    local sprung = add(cube(V(0, 2, 0)))
    add(P.Spring(pinned, sprung)).Softness = 0.01
    local motor = add(P.LinearMotor())
    motor.Entity, motor.Mode, motor.Goal = add(cube(V(-9, 1, 0))), P.MotorMode.Servomechanism, V(-9, 4, 0)

    local clone = world:Clone()
    step(150)
    near(pinned.Position, V(0, 5, 0), 0.01)
    near(carried.Position, V(3, 5, 0))
    near(railed.Position, V(6, 5, 0), 0.01)
    near(roped.Position, V(9, 4, 0), 0.01)
    near(level.Orientation:EulerAngles(), V(), 0.1)
    near(sprung.Position, V(0, 1.99, 0), 0.01)
    near(motor.Entity.Position, V(-9, 4, 0), 0.01)

    local hash = world:Hash()
    world:Remove(roped)
    assert(rope.Space == nil)
    world:Restore(clone)
    assert(rope.Space == world and #world.Bodies == 8)
    step(150)
    assert(world:Hash() == hash)

    fails("two different bodies", P.Spring, ground, ground)
    fails("in a world already", world.Add, world, ground)
    fails("positive", P.Shape.Sphere, 0)
  )lua");
}

// With the default settings (a spring made as rigid as the others): no chain gains energy, whatever
// its length, and none gives way much under a weight fifty times that of a link. Each hangs from
// its own hook, a little off the vertical, and all swing in one world for a minute after they have
// settled. A welded chain only hangs at its slant.
TEST_F(ScriptedWorld, ChainsHangStillAndHoldTheirLoadWithTheDefaultSettings) {
  // Chains stand 3 apart, and link k starts `off * k / links` to the side: with ten links and
  // 0.05, the fifth is 0.025 off. A ball or weld joint sits midway between two links, while a rod
  // or rope runs from centre to centre. A straight chain of ten ends at 20 - 10 * 0.5 = 15, and
  // `drop` is the distance below that, negative if the chain has shortened. The 250 steps before
  // measuring let the start settle. Then 600 rounds of 5 steps check every link's sideways swing.
  // Stacked unit cubes have centres 1 apart, so `squeeze` is how far they overlap. Sleeping is off
  // in the simulation's world, since a stack at rest could otherwise drop out of solving.
  Run(R"lua(
    local kinds = {
      ball = function(a, b, top, bottom) return P.PointOnPoint(a, b, (top + bottom) / 2) end,
      rod = function(a, b, top, bottom) return P.PointPointDistance(a, b, top, bottom) end,
      rope = function(a, b, top, bottom)
        local rope = P.PointPointDistance(a, b, top, bottom)
        rope.Behavior = P.DistanceBehavior.LimitMaximumDistance
        return rope
      end,
      spring = function(a, b)
        local spring = P.Spring(a, b)
        spring.BiasFactor, spring.Softness = 1, 0
        return spring
      end,
      weld = function(a, b, top, bottom)
        add(P.FixedAngle(a, b))
        return P.PointOnPoint(a, b, (top + bottom) / 2)
      end,
    }
    local cases = {
      -- kind, links, mass of the last link, its start off the vertical, the give allowed
      {"ball", 6, 1, 0.05, 0.1}, {"ball", 10, 1, 0.05, 0.1}, {"ball", 20, 1, 0.05, 0.1},
      {"rod", 6, 1, 0.05, 0.1}, {"rod", 10, 1, 0.05, 0.1}, {"rod", 20, 1, 0.05, 0.1},
      {"rope", 6, 1, 0.05, 0.1}, {"rope", 10, 1, 0.05, 0.1}, {"rope", 20, 1, 0.05, 0.1},
      {"ball", 10, 50, 0, 0.5}, {"rod", 10, 50, 0, 0.5}, {"rope", 10, 50, 0, 0.5},
      {"spring", 6, 1, 0.05, 0.1}, {"spring", 10, 1, 0.05, 0.1}, {"spring", 20, 1, 0.05, 0.1},
      {"spring", 10, 50, 0, 0.5},
      {"weld", 6, 1, 0.05, 0.1}, {"weld", 10, 1, 0.05, 0.1}, {"weld", 20, 1, 0.05, 0.1},
      {"weld", 10, 50, 0, 0.5},
    }
    local linkLength, top = 0.5, 20
    for index, case in ipairs(cases) do
      local kind, links, mass, off = table.unpack(case)
      local x = 3 * index
      case.x = x
      local last = add(P.Body(P.Shape.Sphere(0.1)))
      last.Position, last.IsStatic = V(x, top, 0), true
      case.links = {}
      for link = 1, links do
        local body = add(P.Body(P.Shape.Sphere(0.1), link == links and mass or 1))
        body.Position = V(x + off * link / links, top - link * linkLength, 0)
        add(kinds[kind](last, body, last.Position, body.Position))
        case.links[link], last = body, body
      end
    end
    -- A box resting on one a hundred times lighter: here, and in a light simulation's world with
    -- its longer step and stronger gravity, where another rests off the middle and turned.
    Sim.NewSimulation()
    local defaults = Sim.OnlineSimulation.PhysicsWorld
    defaults.AllowSleeping = false
    local floor = P.Body(P.Shape.Box(V(100, 1, 100)))
    floor.Position, floor.IsStatic = V(0, -0.5, 0), true
    defaults:Add(floor)
    local stacks = {}
    local function stack(into, x, shift, turn)
      local light, heavy = cube(V(x, 0.5, 0), 1), cube(V(x + shift, 1.5, 0), 100)
      heavy.Orientation = Q.Euler(0, turn, 0)
      into:Add(light)
      into:Add(heavy)
      stacks[#stacks + 1] = {light, heavy}
    end
    stack(world, -5, 0, 0)
    stack(defaults, 0, 0, 0)
    stack(defaults, 5, 0.3, 30)
    local function stepBoth(count)
      step(count)
      for _ = 1, count do defaults:Step() end
    end

    stepBoth(250)
    local worstSqueeze = 0
    for _ = 1, 600 do
      stepBoth(5)
      for _, case in ipairs(cases) do
        local kind, links, mass, _, give = table.unpack(case)
        for link, body in ipairs(case.links) do
          local at = body.Position
          local side = V.Distance(V(at.X, 0, at.Z), V(case.x, 0, 0))
          assert(side < 0.1, kind .. " of " .. links .. ": link " .. link .. " swings " .. tostring(side))
        end
        local drop = top - case.links[links].Position.Y - links * linkLength
        assert(drop < give and drop > -give,
               kind .. " of " .. links .. " with " .. mass .. " kg: its end is off by " .. tostring(drop))
      end
      for _, pair in ipairs(stacks) do
        local squeeze = 1 - (pair[2].Position.Y - pair[1].Position.Y)
        if squeeze > worstSqueeze then worstSqueeze = squeeze end
      end
    end
    assert(worstSqueeze < 0.005, "the light box is squeezed by " .. tostring(worstSqueeze))
  )lua");
}

// The impulse acts above the faller's centre, so it would both push and turn the cube if x and
// rotation were not frozen. The ghost's layer ignores the ground's, so it falls through. The
// listener notes each event before its forbidden `world:Step()` raises an error; the full list
// therefore shows that a failing listener doesn't cost the later events. Phase 0 is reported on
// first touch and phase 2 on leaving; Stay is skipped because it would repeat while bodies touch.
TEST_F(ScriptedWorld, TriggersLayersAndFreezingActAndAFailingListenerLosesNoEvent) {
  Run(R"lua(
    local gate, faller, ghost = add(cube(V(0, 3, 0))), add(cube(V(0, 6, 0))), add(cube(V(5, 1, 0)))
    gate.IsStatic, gate.IsTrigger = true, true
    faller.Freeze = P.Freeze.PositionX | P.Freeze.Rotation
    faller:ApplyImpulse(V(5, 0, 0), V(0, 6.5, 0))
    ghost.Layer = 3
    world:IgnoreLayers(0, 3)

    local heard = {}
    world.ContactReported:Add(function(contact)
      if contact.Phase == P.ContactPhase.Stay then return end
      assert(contact.Body2 == faller)
      heard[#heard + 1] = contact.Phase .. (contact.IsTrigger and "gate" or "ground")
      world:Step()
    end)
    step(120)
    assert(table.concat(heard, " ") == "0gate 2gate 0ground", table.concat(heard, " "))
    near(faller.Position, V(0, 0.5, 0), 0.01)
    assert(not faller.IsActive and ghost.Position.Y < -5)
  )lua");
  // The nested step is refused, and its error ends up in the log instead of stopping the outer
  // step.
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("within its own step"));
}

// With the blender's frictionless material the puck keeps its speed of 2 for a second. Setting the
// blender to nil brings back the bodies' own friction, which stops it within the next. The removal
// is tried from inside the callback, while a step is using the bodies; later checks need the puck
// still in its world.
TEST_F(ScriptedWorld, ABlenderDecidesTheMaterialButCannotChangeTheWorld) {
  Run(R"lua(
    local puck = add(cube(V(0, 0.5, 0)))
    puck.LinearVelocity = V(2, 0, 0)
    world:SetMaterialBlender(function()
      fails("material blender", world.Remove, world, puck)
      return P.Material(0, 0, 0)
    end)
    step(50)
    near(puck.LinearVelocity, V(2, 0, 0), 0.01)
    world:SetMaterialBlender(nil)
    step(50)
    near(puck.LinearVelocity, V(), 0.01)
  )lua");
}

}  // namespace
}  // namespace tamrik
