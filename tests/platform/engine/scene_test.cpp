/*
 * Drives the scene through Lua scripts and checks transforms, the camera, destruction, time, touch
 * input and unloading. The fixture defines Lua helpers that the tests share, and the tests
 * alternate between running script, advancing frames and reading Lua globals back. State that must
 * outlive one Run is therefore kept in globals rather than locals.
 */
#include <tamrik/tamrik.h>

#include "tests/game/lua_test.h"

namespace tamrik::engine {
namespace {

class SceneTest : public test::LuaTest {
 protected:
  SceneTest() {
    Run(R"(
      Object, V = Engine.SceneObject, Engine.Vector3
      function near(v, x, y, z) assert(V.Distance(v, V(x, y, z)) < 1e-2, tostring(v)) end
      function script(object, functions)
        object:AddComponent(TamrikFramework.Game.LuaBehaviour):Initialize(functions)
      end)");
  }
};

// The parent's quarter turn about y points its forward axis along +x, and its scale doubles
// lengths, so the child's local (0, 0, 1) lands at 1 + 2 = 3 on x. Clearing the parent must keep
// that world position and the scale of 2. In the Euler check, right turns to up about z, then to
// forward about x, then back to right about y. Parenting an object to its own child has to fail,
// as it would close a loop.
TEST_F(SceneTest, TransformsComposeInALeftHandedSpace) {
  Run(R"(
    local parent, child = Object('parent').transform, Object('child').transform
    parent.position, parent.eulerAngles, parent.localScale = V(1, 0, 0), V(0, 90, 0), V(2, 2, 2)
    near(parent.forward, 1, 0, 0)
    child:SetParent(parent, false)
    child.localPosition = V(0, 0, 1)
    near(child.position, 3, 0, 0)
    child.parent = nil
    near(child.position, 3, 0, 0)
    near(child.lossyScale, 2, 2, 2)

    -- z first, then x, then y.
    near(Engine.Quaternion.Euler(90, 90, 90) * V.right, 1, 0, 0)
    child.eulerAngles = V(30, 200, 10)
    near(child.eulerAngles, 30, 200, 10)

    child.parent = parent
    assert(not pcall(parent.SetParent, parent, child))
    assert(Object.Find('parent/child') == child.gameObject))");
}

TEST_F(SceneTest, TheMainCameraProjectsAndUnprojects) {
  Run(R"(
    local camera = Engine.Camera.main
    camera.transform.position = V.zero
    local top = 10 * math.tan(math.rad(30))
    near(camera:WorldToScreenPoint(V(0, top, 10)), 640, 720, 10)
    near(camera:ScreenToWorldPoint(V(0, 360, 10)), -top * 1280 / 720, 0, 10))");
}

// The child dies along with its parent, and its OnDestroy creates and destroys another object and
// destroys the dying parent again. The child can still be found until the frame ends. Afterwards
// the Lua reference remains but refuses access, while destroying it a second time is accepted.
TEST_F(SceneTest, DestructionWaitsForTheEndOfTheFrameAndLeavesSafeReferences) {
  Run(R"(
    parent = Object('parent')
    child = Object('child', parent.transform)
    script(child, {OnDestroy = function(self)
      Engine.Destroy(Object('made while dying'))
      Engine.Destroy(parent)
      lastName = self.gameObject.name
    end})
    Engine.Destroy(parent)
    assert(Object.Find('child') == child))");
  Frames();
  Run(R"(
    assert(lastName == 'child' and not Object.Find('child') and not Object.Find('made while dying'))
    assert(child.isDestroyed and not Engine.Camera.main.isDestroyed)
    fails('destroyed', function() return child.transform end)
    Engine.Destroy(child))");
}

TEST_F(SceneTest, FixedStepsFollowScaledTime) {
  Run("steps = 0; script(Object(), {FixedUpdate = function() steps = steps + 1 end})");
  // One second in 60 frames gives 50 fixed steps, so the steps do not follow the frame rate.
  Frames(60, 1.0 / 60);
  EXPECT_EQ(Eval<int>("steps"), 50);
  Run("Engine.Time.timeScale = 0.5");
  // Two real seconds at half speed add one scaled second, hence 50 more steps, a scaled time of 2
  // and an unscaled time of 3.
  Frames(2, 1);
  EXPECT_EQ(Eval<int>("steps"), 100);
  EXPECT_NEAR(Eval<double>("Engine.Time.time"), 2, 1e-9);
  EXPECT_NEAR(Eval<double>("Engine.Time.unscaledTime"), 3, 1e-9);
}

TEST_F(SceneTest, ATapWithinOneFrameIsSeenToBeginAndToEnd) {
  Run(R"(phases = ''
    script(Object(), {Update = function()
      for _, touch in ipairs(Engine.Input.touches) do phases = phases .. touch.phase end
    end}))");
  // Both phases arrive before a frame has run. The script must see each of them exactly once,
  // neither merged nor repeated in the later frames.
  tamrik_touch(0, 0, 10, 10);
  tamrik_touch(0, 3, 10, 10);
  Frames(4);
  EXPECT_EQ(Eval<std::string>("phases"), "03");
}

TEST_F(SceneTest, UnloadingEndsEvenIfEveryDestroyMakesAnotherObject) {
  // Each destroyed object would spawn a successor with the same handler, so unloading can end only
  // because creating objects is refused at some point, which the logged error shows.
  Run("function spawn() script(Object(), {OnDestroy = spawn}) end; spawn()");
  tamrik_stop();
  EXPECT_FALSE(Frames());
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("the engine is unloading"));
}

}  // namespace
}  // namespace tamrik::engine
