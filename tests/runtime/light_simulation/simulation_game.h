#pragma once

#include "tests/game/lua_test.h"

namespace tamrik::test {

/// A game with short names for the simulation's classes.
class SimulationGame : public LuaTest {
 protected:
  SimulationGame() {
    Run(R"lua(
      N, V, Q, P = FixedPoint.Number, FixedPoint.Vector3, FixedPoint.Quaternion, Physics3D
      Sim, Random, Views =
        Simulation.GameSimulation, Simulation.SimRandom, Simulation.PhysicViewManager
      Sim.OnlineSimulation = nil
      Random.Reset()
      Views.ClearView()
      Views.IsOnline = true

      function cube(position, mass)
        local body = P.Body(P.Shape.Box(V(1, 1, 1)), mass)
        body.Position = position
        return body
      end
      function near(a, b, tolerance)
        local distance = pcall(V.Distance, a, b) and V.Distance(a, b) or (a - b).magnitude
        assert(distance < (tolerance or 1e-3), tostring(a) .. " is not " .. tostring(b))
      end
    )lua");
  }
};

}  // namespace tamrik::test
