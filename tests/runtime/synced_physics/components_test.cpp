/*
 * Turns synced components into physics bodies and checks their poses, forces, contacts and layers,
 * once for each value in bothWorlds. A test sets objects up in a Lua chunk, steps the world and
 * asserts in Lua, keeping in globals what a later chunk needs. Frames run between the steps and
 * the checks that read engine transforms. The contact tests route a listener component's C++
 * callbacks into a Lua function, which must exist before the component is attached.
 */
#include "runtime/simulation/physics/components/ts_collision.h"
#include "runtime/simulation/physics/synced_contact_listener.h"
#include "runtime/simulation/shared/state_tracker.h"
#include "tests/runtime/synced_physics/physics_game.h"

namespace tamrik::test {
namespace {

using testing::HasSubstr;

/// Passes its object's contacts to a Lua function, as `(object, kind, record)`.
struct Ear final : engine::Component, SyncedContactListener {
  // The kind crosses as a plain integer, so that Lua can compare it with 0 and append it to a
  // string.
  void OnSyncedContact(SyncedContact kind, const std::shared_ptr<TSCollision>& record) override {
    hear.Invoke(Owner(), static_cast<int>(kind), record);
  }
  void OnSyncedContact(SyncedContact kind, const std::shared_ptr<TSCollision2D>& record) override {
    hear.Invoke(Owner(), static_cast<int>(kind), record);
  }

  // Empty until Listen assigns it, which happens before the next step can report a contact.
  lua::Function hear;
};

class SyncedComponents : public PhysicsGame {
 protected:
  // Takes a Lua expression, so "balls[1]" works as well as a name. It is evaluated as a chunk of
  // its own and sees globals only; the object and `hear` must both be global by then.
  void Listen(const std::string& object) {
    Eval<std::shared_ptr<engine::SceneObject>>(object)->AddComponent<Ear>()->hear =
        Eval<lua::Function>("hear");
  }
};
INSTANTIATE_TEST_SUITE_P(, SyncedComponents, bothWorlds);

// Scale 2 doubles the collider's centre offset from 0.5 to 1, so the box reaches from the object's
// origin to 2 above it. Upright, the crate rests with its origin at 0; turned by 180 degrees, the
// origin is on top, at 2.
TEST_P(SyncedComponents, ATemplateBecomesABodyThatItsViewFollows) {
  Launch("demo", {{"crate.prefab.json", fmt::format(R"({{"name": "crate", "components": [
      {{"type": "Engine.Transform", "localPosition": [3, 9, 0], "localScale": [2, 2, 2]}},
      {{"type": "FrameSync.TSBoxCollider{0}", "center": [0, 0.5], "friction": 0.25}},
      {{"type": "FrameSync.TSRigidBody{0}", "mass": 4}}]}})",
                                                    Eval<std::string>("flat and '2D' or ''"))}});
  Prepare();
  Run("handle = Packlet.LoadAssetAsync('crate.prefab.json')");
  // Loading is asynchronous, and the next chunk instantiates the asset.
  Until("handle.asset");
  Run(R"(
    ground()
    crate = launcher:SyncedInstantiate(handle.asset)
    turned = launcher:SyncedInstantiate(handle.asset, FP.Vector3(-5, 9, 0), FP.Quaternion.Euler(0, 0, 180))
    assert(pose(crate).position == V(3, 9) and body(crate).mass == FP.Number(4))
    assert(collider(crate).friction == FP.Number(0.25))
    step(150)
  )");
  Frames();
  Run(R"(
    near(crate.transform.position.x, 3); near(crate.transform.position.y, 0)
    near(turned.transform.position.y, 2); near(turned.transform.up.y, -1)
  )");
}

// Fifty steps make one second. The impulse 4 on mass 2 gives speed 2; the force 2, added anew
// before each step, accelerates by 1, so x reaches speed 3 and about 2.5. As a kinematic body it
// keeps velocity (3, 1) despite gravity: from (-7, 0) to (-4, 1).
TEST_P(SyncedComponents, ARigidBodyObeysItsSettingsAndForces) {
  Run(R"(
    local ball = make('ball', 'Ball', 'Body')
    body(ball).mass, body(ball).useGravity, body(ball).velocity = 2, false, V(0, 1)
    fails('mass', function() body(ball).mass = 0 end)
    put(ball, 0, 0)
    body(ball):AddForce(V(4, 0), TS.ForceMode.Impulse)
    near(body(ball).velocity.x, 2)
    for _ = 1, 50 do body(ball):AddForce(V(2, 0)); step(1) end
    near(body(ball).velocity.x, 3); near(pose(ball).position.x, 2.5); near(pose(ball).position.y, 1)

    body(ball).useGravity, body(ball).isKinematic = true, true
    pose(ball).position = V(-7, 0)
    step(50)
    near(pose(ball).position.x, -4); near(pose(ball).position.y, 1)
  )");
}

// After one second the cart is at (11, 0) and turned by 90 degrees, which swings the children's
// offset (2, 0) to (0, 2) and puts them at (11, 2). The angular velocity is a number in the flat
// world and a vector in the other.
TEST_P(SyncedComponents, ChildrenMoveWithTheBodyAboveThem) {
  Run(R"(
    cart, probe, mark = make('cart', 'Box', 'Body'), make('probe', 'Box'), make('mark', 'Transform')
    collider(probe).isTrigger, body(cart).useGravity = true, false
    for _, child in ipairs{probe, mark} do
      child.transform.parent, child.transform.localPosition = cart.transform, Engine.Vector3(2, 0, 0)
    end
    put(cart, 10, 0)
    near(pose(probe).position.x, 12)
    body(cart).isKinematic, body(cart).velocity = true, V(1, 0)
    body(cart).angularVelocity = flat and math.pi / 2 or FP.Vector3(0, 0, math.pi / 2)
    step(50)
  )");
  Frames();
  Run(R"(
    for _, child in ipairs{probe, mark} do
      near(pose(child).position.x, 11, 0.1); near(child.transform.position.y, 2, 0.1)
      near(child.transform.eulerAngles.z, 90, 3)
    end
  )");
}

TEST_P(SyncedComponents, ATransformWithoutABodyRollsBackThroughTheStateTracker) {
  Run("mark = put(make('mark', 'Transform'), 1, 2)");
  StateTracker::Snapshot saved;
  saved.Save();
  Run("pose(mark):Translate(V(1, 1)); assert(pose(mark).position == V(2, 3))");
  saved.Restore();
  Run("assert(pose(mark).position == V(1, 2))");
}

// Repeats of a kind are dropped, so a phase that lasts many steps leaves one digit. The ball falls
// through the trigger gate (3, 4, 5) and lands on the floor (0, 1, 2); the floor hears only the
// landing. Moving the ball away ends that contact.
TEST_P(SyncedComponents, BothObjectsHearEachPhaseOfAContact) {
  Run(R"(
    floor, gate, ball = ground(), make('gate', 'Box'), make('ball', 'Ball', 'Body')
    collider(gate).isTrigger = true
    put(gate, 0, 3); put(ball, 0, 5)
    heard = {[floor] = '', [ball] = ''}
    function hear(object, kind, record)
      if heard[object]:sub(-1) ~= tostring(kind) then heard[object] = heard[object] .. kind end
      if kind ~= 0 then return end
      assert(record.gameObject == (object == ball and floor or ball))
      assert(record.collider == collider(record.gameObject) and record.transform == pose(record.gameObject))
      assert(record.rigidbody == body(record.gameObject))
      near(record.contacts[1].normal.y, object == ball and 1 or -1)
      near(record.contacts[1].point.y, 0, 0.2)
    end
  )");
  Listen("floor");
  Listen("ball");
  Run(R"(
    step(100); pose(ball).position = V(9, 9); step(2)
    assert(heard[ball] == '345012', heard[ball]); assert(heard[floor] == '012', heard[floor])
  )");
}

// The third ball has no listener, so its landing is heard through the floor, which then resets the
// world. Contacts repeat while bodies touch; the count stays at 3 because the removals and the
// reset cut the rest off.
TEST_P(SyncedComponents, AListenerMayRemoveBodiesOrResetTheWorldButNotStepIt) {
  Run(R"(
    floor, balls, count = ground(), {}, 0
    for i = 1, 3 do balls[i] = put(make('ball', 'Ball', 'Body'), 3 * i, 1) end
    function hear(object, kind, record)
      count = count + 1
      local tick = launcher.Tick
      fails('own step', launcher.OnUpdate, launcher)
      assert(launcher.Tick == tick)
      if object == floor then launcher:RemoveBody(balls[1]); launcher:RemoveBody(balls[2]) end
      if record.gameObject == balls[3] then launcher:OnReset() end
    end
  )");
  for (const char* object : {"floor", "balls[1]", "balls[2]"}) Listen(object);
  Run("step(50); assert(count == 3 and launcher.State == 1, count)");
}

// The matrix is a flat table of 32 columns per layer, and Lua counts from 1: layer 3 against layer
// 0 is entry 97. The ghost on layer 3 therefore drops through the ground.
TEST_P(SyncedComponents, IgnoredLayersPassAndTheOtherWorldsCollidersGetNoBody) {
  Run(R"(
    local name = flat and 'physics2DIgnoreMatrix' or 'physics3DIgnoreMatrix'
    local matrix = config[name]
    matrix[3 * 32 + 0 + 1] = true
    config[name] = matrix
    ground()
    local ghost, stranger = make('ghost', 'Ball', 'Body'), make('stranger')
    ghost.layer = 3
    put(ghost, 0, 1); step(60)
    assert(pose(ghost).position.y < FP.Number(-3))
    stranger:AddComponent(flat and TS.TSBoxCollider or TS.TSBoxCollider2D)
    assert(not collider(put(stranger, 0, 0)).hasBody)
  )");
  EXPECT_THAT(
      TakeErrors(),
      HasSubstr(Eval<bool>("flat") ? "You have a 3D object but your Physics 3D is disabled."
                                   : "You have a 2D object but your Physics 2D is disabled."));
}

}  // namespace
}  // namespace tamrik::test
