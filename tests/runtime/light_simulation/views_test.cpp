/*
 * Checks how scene objects follow physics bodies between simulation steps, how they are addressed
 * by id, and what the pose hashes add up. A step is imitated by `move`, which changes the body
 * between `UpdateViewBefore` and `UpdateViewAfter`. `Views.Update` then blends by the time that
 * `Frames` lets pass. Destroyed scene objects are looked for after a further frame.
 */
#include "tests/runtime/light_simulation/simulation_game.h"

namespace tamrik {
namespace {

class PhysicViews : public test::SimulationGame {
 protected:
  // The names are Lua globals on purpose: each test spreads its script over several `Run` calls,
  // and locals would end with the first.
  PhysicViews() {
    Run(R"lua(
      Sim.NewSimulation()
      E = Engine.Vector3
      body, view = cube(V(1, 2, 3)), Engine.SceneObject("view").transform
      function move(position, yaw)
        Views.UpdateViewBefore()
        body.Position, body.Orientation = position, Q.Euler(0, yaw, 0)
        Views.UpdateViewAfter()
      end
    )lua");
  }
};

// Half a step of 0.05 puts the view halfway, at x = 2 and yaw 190. Blending 170 with 210 taken as
// -150 would pass through 10 instead. Time beyond the step is clamped, so the view stops at 3 and
// doesn't overshoot. With a step of zero it jumps straight to the body.
TEST_F(PhysicViews, AViewFollowsItsBodyOneStepLateAndTheShortWayRound) {
  Run(R"lua(
    body.Orientation = Q.Euler(0, 170, 0)
    Views.BindEntityView(body, view)
    fails("duplicate key", Views.BindEntityView, body, view)
    move(V(3, 2, 3), 210)
    Views.Update()
    assert(view.position == E(1, 2, 3))
  )lua");
  Frames(1, 0.025);
  Run("Views.Update(); near(view.position, E(2, 2, 3)); near(view.eulerAngles, E(0, 190, 0))");
  Frames(1, 0.075);
  Run(R"lua(
    Views.Update()
    assert(view.position == E(3, 2, 3))
    Sim.Inst:SetUpdateTime(0)
    move(V(9, 9, 9), 0)
    Views.Update()
    assert(view.position == E(9, 9, 9))
    Sim.OnlineSimulation = nil
    fails("NewSimulation", Views.Update)
  )lua");
}

TEST_F(PhysicViews, OfflineViewsMoveOnlyOfflineAtTheOnlinePaceAndAreNotDestroyed) {
  Run(R"lua(
    Sim.OfflineSimulation:SetUpdateTime(1)
    Views.BindOfflineEntityView(body, view)
    move(V(4, 0, 0), 0)
  )lua");
  Frames(5);
  Run(R"lua(
    Views.Update()
    assert(view.position == E() and Views.GetAllHash() == 0)
    Views.IsOnline = false
    move(V(4, 0, 0), 0)
  )lua");
  Frames(1, 0.025);
  Run("Views.Update(); near(view.position, E(2, 0, 0)); Views.RemoveOfflineEntityView(body)");
  Frames();
  Run("assert(Views.RemoveViewObject(view) and not Views.RemoveViewObject(view))");
}

// The hash adds raw components: 1 + 2 + 3 for the position and 4294967296 for the identity
// rotation's w. A player added twice counts twice, and stays counted until `ClearView`.
TEST_F(PhysicViews, HashesSumRawPosesAndPlayersOutlastTheirViews) {
  Run(R"lua(
    body.Position = V(N.FromRaw(1), N.FromRaw(2), N.FromRaw(3))
    Views.BindEntityView(body, view)
    Views.AddPlayerEntity(body); Views.AddPlayerEntity(body)
    assert(Views.GetAllHash() == 4294967302 and Views.EntityList[body.InstanceId] == body)
    Views.RemoveEntityView(body); Views.RemoveEntityView(body)
    assert(Views.GetAllHash() == 0 and Views.GetPlayerHash() == 2 * 4294967302)
    Views.AddViewObject(Engine.SceneObject("other").transform)
    Views.ClearView()
    assert(Views.GetPlayerHash() == 0)
  )lua");
  Frames();
  Run("assert(not Engine.SceneObject.Find('view') and not Engine.SceneObject.Find('other'))");
}

// Each property is set to (1, 1, 1) first, so a setter that does nothing is noticed. The call with
// id -1 must neither fail nor change the view.
TEST_F(PhysicViews, ViewsAreSetByIdAndDroppedOnceDestroyed) {
  Run(R"lua(
    Views.BindEntityView(body, view)
    id = Views.AddViewObject(view)
    local turn, degrees = Engine.Quaternion.Euler(10, 20, 30), E(10, 20, 30)
    for name, case in pairs {
      ScaleBV = { "localScale", V(10, 20, 30) }, ScaleUV = { "localScale", degrees },
      PositionBV = { "position", V(10, 20, 30) }, PositionUV = { "position", degrees },
      PositionFloat = { "position", 10, 20, 30 },
      RotationBQ = { "eulerAngles", Q.Euler(10, 20, 30) }, RotationUQ = { "eulerAngles", turn },
      RotationBEuler = { "eulerAngles", V(10, 20, 30) }, RotationUEuler = { "eulerAngles", degrees },
      RotationFloat = { "eulerAngles", turn.x, turn.y, turn.z, turn.w },
    } do
      view[case[1]] = E(1, 1, 1)
      Views["ObjectSet" .. name](id, table.unpack(case, 2))
      Views["ObjectSet" .. name](-1, table.unpack(case, 2))
      near(view[case[1]], degrees)
    end
    assert(Views.GetViewObjectPosition(id) == degrees and Views.GetViewTransform(id) == view)
    Engine.Destroy(Engine.SceneObject.Find("view"))
  )lua");
  Frames();
  // The first update after the destruction fails and drops the binding, so the second one passes.
  // Lookups by the old id answer with zero and identity.
  Run(R"lua(
    fails("destroyed", Views.UpdateViewBefore)
    assert(Views.GetViewObjectPosition(id) == E())
    assert(Views.GetViewObjectRotation(id) == Engine.Quaternion.identity)
    Views.UpdateViewBefore()
    assert(not Views.RemoveViewObject(view))
  )lua");
}

}  // namespace
}  // namespace tamrik
