/*
 * Runs the same contact and motion tests against the physics of space and that of the plane. The
 * constructor hides the difference behind Lua globals such as Box, Body, Round and V, so that one
 * script serves both, and sets up a floor with a ball 3 units above the origin. The ball's script
 * notes contacts in the global heard, which Heard returns and empties. Frames last 0.02 seconds,
 * so 50 of them make one second in the expected heights.
 */
#include "tests/game/lua_test.h"

namespace tamrik {
namespace {

/// Each test runs in space ("") and in the plane ("2D"). The floor's top is at y = 0.
class Contacts : public test::LuaTest, public testing::WithParamInterface<std::string> {
 protected:
  Contacts() {
    // Must run first, as the script below picks its classes by D.
    Run("D = '" + GetParam() + "'");
    // In the plane V drops its third argument, so callers can pass three numbers in both cases.
    // The table heard has two uses: its numbered part keeps the order of the events, and under
    // each line it keeps the last argument noted for it. Just direct repeats are left out, so two
    // contacts that alternate would fill it with many lines.
    Run(R"(
      Physics, Box, Body = Engine["Physics" .. D], Engine["BoxCollider" .. D], Engine["Rigidbody" .. D]
      Round = D == "" and Engine.SphereCollider or Engine.CircleCollider2D
      V = D == "" and Engine.Vector3 or function(x, y) return Engine.Vector2(x, y) end
      function near(a, b, slack) assert(math.abs(a - b) <= slack, a .. " is not near " .. b) end

      -- Repeated events are noted once.
      heard = {}
      function make(name, y, ...)
        local object = Engine.SceneObject(name)
        object.transform.position = Engine.Vector3(0, y, 0)
        for _, class in ipairs{...} do object:AddComponent(class) end
        return object
      end
      function listen(object)
        local script = {}
        for _, kind in ipairs{"Collision", "Trigger"} do
          for _, phase in ipairs{"Enter", "Stay", "Exit"} do
            script["On" .. kind .. phase .. D] = function(_, other)
              local line = kind .. phase .. ":" .. (other.collider or other).name
              if heard[#heard] ~= line then heard[#heard + 1], heard[line] = line, other end
            end
          end
        end
        object:AddComponent(TamrikFramework.Game.LuaBehaviour):Initialize(script)
      end

      floor = make("floor", -0.5, Box)
      floor.transform.localScale = Engine.Vector3(20, 1, 20)
      ball = make("ball", 3, Round, Body)
      body = ball:GetComponent(Body)
      listen(ball))");
  }

  // Also drops the kept arguments, so a test has to look at heard['...'] before it calls this.
  std::string Heard() {
    return Run("local text = table.concat(heard, ' '); heard = {}; return text").As<std::string>();
  }
  float Height() { return Eval<float>("ball.transform.position.y"); }
};

TEST_P(Contacts, ABallFallsThroughATriggerRestsOnTheFloorAndLeavesIt) {
  Run("local gate = make('gate', 1.8, Box):GetComponent(Box)"
      "gate.isTrigger, gate.size = true, V(1, 0.2, 1)");
  // The fall of 2.5 units takes about 0.7 seconds, or 36 frames. The rest of the five seconds lets
  // the ball settle.
  Frames(250);
  EXPECT_NEAR(Height(), 0.5, 0.03);
  // The normal points up, from the floor to the ball. The speed after 2.5 units is the root of 2 *
  // 9.81 * 2.5, about 7, and it is positive because it is the floor's velocity as seen from the
  // falling ball.
  Run("local hit = heard['CollisionEnter:floor']"
      "assert(hit.gameObject == floor and hit.collider == floor:GetComponent(Box))"
      "near(hit.normal.y, 1, 0.01); near(hit.point.y, 0, 0.15)"
      "near(hit.relativeVelocity.y, math.sqrt(2 * 9.81 * 2.5), 0.4)");
  EXPECT_EQ(Heard(),
            "TriggerEnter:gate TriggerStay:gate TriggerExit:gate "
            "CollisionEnter:floor CollisionStay:floor");

  // It sleeps by now, and still stays in touch and wakes when the floor goes.
  Frames();
  EXPECT_EQ(Heard(), "CollisionStay:floor");
  Run("Engine.Destroy(floor)");
  Frames(30);
  // One more Stay may come before the Exit, and the Exit still names the floor although it has
  // been destroyed.
  EXPECT_EQ(Heard(), "CollisionStay:floor CollisionExit:floor");
  EXPECT_LT(Height(), -0.5);
}

TEST_P(Contacts, CollidersBelowABodyAreItsParts) {
  // The legs reach 1.5 below the ball's centre, one on each side. The post's top is at 0.05, so
  // the right leg stands on it and the left one on the floor.
  Run("for x = -1, 1, 2 do"
      "  local leg = make('leg' .. x, 0, Box)"
      "  leg.transform:SetParent(ball.transform)"
      "  leg.transform.localPosition = Engine.Vector3(x, -1, 0) "
      "end "
      "make('post', -0.49, Box).transform.position = Engine.Vector3(1, -0.45, 0);"
      "listen(Engine.SceneObject.Find('post'))");
  Frames(100);
  // The body leans between supports at 0 and 0.05, so its centre is near 1.5 + 0.025.
  EXPECT_NEAR(Height(), 1.53, 0.05);
  // The ball's script hears the contacts of its legs, while the post hears the leg that touches it
  // by its own name, not the ball's.
  Run("assert(heard['CollisionStay:floor'] and heard['CollisionStay:post'])"
      "assert(heard['CollisionStay:leg1'] and not heard['CollisionEnter:leg-1'])");
}

TEST_P(Contacts, AKinematicBodySetsOffTriggersButTheGroundDoesNot) {
  // The gate overlaps the floor from the start, and the floor listens too. Neither has a body, so
  // nothing may be heard from that pair.
  Run("body.isKinematic = true "
      "local gate = make('gate', 0, Box); gate:GetComponent(Box).isTrigger = true; listen(floor)");
  Frames(20);
  EXPECT_EQ(Height(), 3);
  // The ball now reaches down to 0.3, inside the gate, whose top is at 0.5, but clear of the floor
  // at 0.
  Run("ball.transform.position = Engine.Vector3(0, 0.8, 0)");
  Frames();
  EXPECT_EQ(Heard(), "TriggerEnter:gate");
}

TEST_P(Contacts, ForcesBouncesAndSpeedsFollowTheSettings) {
  Run("Physics.autoSimulation = false");
  Frames(10);
  EXPECT_EQ(Height(), 3);

  // The force acts for one step: 100 / 2 * 0.02 gives a speed of 1, hence one unit of height in 50
  // frames. The spin of 500 is held to the limit of 90 degrees a second, which makes a quarter
  // turn in the same time.
  Run("Physics.autoSimulation, body.useGravity, body.mass = true, false, 2 "
      "Physics[D == '' and 'defaultMaxAngularSpeed' or 'maxRotationSpeed'] = 90 "
      "body.angularVelocity = D == '' and V(0, 0, 500) or 500 "
      "body:AddForce(V(0, 100, 0))");
  Frames(50);
  EXPECT_NEAR(Height(), 4, 0.01);
  Run("near(ball.transform.eulerAngles.z, 90, 0.5)");

  // Gravity is still off, so the ball meets the floor at exactly 5, after half a unit or about
  // five frames.
  const std::string drop =
      "body.velocity = V(0, -5, 0); ball.transform.position = Engine.Vector3.up";
  Run("ball:GetComponent(Round).bounciness = 1;" + drop);
  Frames(20);
  // Now the impact speed of 5 is below the threshold of 6, so even full bounciness gives no
  // rebound.
  Run("near(body.velocity.y, 5, 0.3)"
      "Physics[D == '' and 'bounceThreshold' or 'velocityThreshold'] = 6;" +
      drop);
  Frames(20);
  Run("near(body.velocity.y, 0, 0.5)");
}

TEST_P(Contacts, GravityAndLayersAreAsBeforeAfterTheDirectExit) {
  // Spells out its classes and assigns floor and ball itself, so it needs none of the
  // constructor's globals after the restart. Height reads the new ball.
  const std::string scene = "floor = Engine.SceneObject(); floor:AddComponent(Engine.BoxCollider" +
                            GetParam() + ")" + R"(
    ball = Engine.SceneObject(); ball.layer = 31; ball.transform.position = Engine.Vector3(0, 2, 0)
    ball:AddComponent(Engine.BoxCollider)" +
                            GetParam() + ") ball:AddComponent(Engine.Rigidbody" + GetParam() + ")";
  Run("Engine.Destroy(floor); Engine.Destroy(ball)");
  Launch("first", test::Files());
  // One height proves both settings: at four times the gravity the ball falls 19.6 units in a
  // second, which it can do only if layer 31 passes through the floor on layer 0.
  Run("local P = Engine.Physics" + GetParam() +
      "; P.gravity = P.gravity * 4; P.IgnoreLayerCollision(0, 31);" + scene);
  Frames(50);
  EXPECT_NEAR(Height(), 2 - 4 * 9.81 / 2, 0.5);
  Run("TamrikFramework.Platform.NativeBridge.Instance:ExitGame()");
  EXPECT_FALSE(Frames());

  Restart();
  Launch("second", test::Files());
  EXPECT_EQ(TakeErrors(), "luaEnv isnot null\n");  // The direct exit leaves the state open.
  Run(scene);
  Frames(15);
  // After 0.3 seconds ordinary gravity gives a drop of 0.44, where the fourfold one would give
  // 1.77.
  EXPECT_NEAR(Height(), 2 - 9.81 * 0.09 / 2, 0.05);
  Frames(60);
  // Landing on the floor box, whose top is at 0.5, shows that the two layers collide again.
  EXPECT_NEAR(Height(), 1, 0.03);
}

TEST_P(Contacts, AbsurdNumbersAreRefusedOrDoNoHarm) {
  Run(R"(
    fails("mass", function() body.mass = 0 end)
    fails("speed", body.AddForce, body, V(0 / 0, 0, 0))
    fails("no layer", Physics.IgnoreLayerCollision, 0, 32))");
  // The numbers are pasted in as Lua expressions, so the last two become infinity and NaN. Every
  // round leaves six odd bodies in the world for the later rounds. The scale may be refused, hence
  // the pcall. No position is checked, just that scripts and frames go on.
  for (const std::string number : {"0", "-1", "1e-30", "1e5", "1e30", "1 / 0", "0 / 0"}) {
    Run("local n = " + number + R"(
      for _, class in ipairs{Box, Round} do
        for _, field in ipairs{"center", class == Box and "size" or "radius", "friction"} do
          local collider = make("odd", 0, class, Body):GetComponent(class)
          collider[field] = type(collider[field]) == "number" and n or V(n, n, n)
        end
      end
      Physics.gravity = V(n, n, n)
      pcall(function() ball.transform.localScale = Engine.Vector3(n, n, n) end))");
    Frames(10);
  }
}

// GoogleTest needs a name for each case, and the parameter for space is empty.
INSTANTIATE_TEST_SUITE_P(, Contacts, testing::Values("", "2D"), [](const auto& dimensions) {
  return dimensions.param.empty() ? "Space" : "Plane";
});

}  // namespace
}  // namespace tamrik
