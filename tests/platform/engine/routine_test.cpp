/*
 * Follows a chain of two coroutines on a component through success, failure and deactivation.
 * Outer waits for Inner, which waits for an operation that each test completes by hand, and the
 * steps they reach are noted in a story together with the frame number. Comparing the whole story
 * checks the order of the steps and the frame of each.
 */
#include "platform/engine/routines/routine.h"

#include "platform/base/scope_exit.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time.h"
#include "tests/game/lua_test.h"

namespace tamrik::engine {
namespace {

struct Actor : Component {
  void Note(std::string_view step) { story += fmt::format("{}@{} ", step, Time::FrameCount()); }

  Routine Outer(std::shared_ptr<Operation> operation) {
    // Runs however the coroutine ends, by return, exception or destruction while suspended, so
    // "left" marks the moment of unwinding.
    const ScopeExit note = [this] { Note("left"); };
    co_await Inner(operation);
    co_await WaitForEndOfFrame();
    Note("drawn");
    co_await WaitForEndOfFrame();
    Note("again");
  }

  Routine Inner(std::shared_ptr<Operation> operation) {
    co_await operation;
    // The exception passes through the co_await in Outer, which therefore never notes "drawn".
    if (!operation->Succeeded()) throw Error("{}", operation->FailureReason());
    Note("loaded");
  }

  std::string story;
};

class RoutineTest : public test::LuaTest {
 protected:
  RoutineTest() {
    // After two frames the chain is suspended on the unfinished operation with an empty story, so
    // whatever a test triggers next shows up in frame 3 at the earliest, unless it happens at
    // once.
    actor->StartRoutine(actor->Outer(operation));
    Frames(2);
  }

  const std::shared_ptr<Actor> actor = SceneObject::Create("actor")->AddComponent<Actor>();
  const std::shared_ptr<Operation> operation = std::make_shared<Operation>();
};

TEST_F(RoutineTest, AWaitBegunAtTheEndOfAFrameEndsWithTheNext) {
  operation->Succeed();
  Frames(3);
  // The first end-of-frame wait begins during frame 3 and ends in it; the second begins at the end
  // of frame 3 and so lasts until the end of frame 4.
  EXPECT_EQ(actor->story, "loaded@3 drawn@3 again@4 left@4 ");
}

TEST_F(RoutineTest, AFailedStepEndsItsCallerAndIsLoggedOnce) {
  operation->Fail("no luck");
  Frames(3);
  EXPECT_EQ(actor->story, "left@3 ");
  EXPECT_EQ(TakeErrors(), "no luck\n");
}

TEST_F(RoutineTest, DeactivationUnwindsTheWholeChain) {
  actor->Owner().SetActive(false);
  operation->Succeed();
  Frames(3);
  // Frame 2 is still the current one when SetActive is called, so the unwinding happens inside
  // that call, and the later success wakes nothing.
  EXPECT_EQ(actor->story, "left@2 ");
}

}  // namespace
}  // namespace tamrik::engine
