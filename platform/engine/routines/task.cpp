/*
 * Drives a coroutine from one wait to the next and links it to others through `_caller` and
 * `_step`. Awaiting a routine that has not started runs it at once as a step; waits that are not
 * over yet go to the scheduler, which later calls Resume. When a step ends, Finish resumes its
 * caller, and EndWait passes the step's failure on.
 */
#include "platform/engine/routines/task.h"

#include <utility>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/engine/routines/operation.h"
#include "platform/engine/routines/scheduler.h"

namespace tamrik::engine {

Task::~Task() { Discard(); }

void Task::Start() {
  if (std::exchange(_started, true)) throw Error("the routine has been started before");
  Resume();
}

void Task::Resume() {
  if (_done) return;
  // The body may drop the last other reference to this task while it runs.
  const auto keepAlive = shared_from_this();
  _running = true;
  _coroutine.resume();
  _running = false;

  if (_done) {
    if (_failure) Guarded([&] { std::rethrow_exception(std::exchange(_failure, nullptr)); });
    Discard();  // It was stopped while it ran.
  } else if (_coroutine.done()) {
    Finish();
  }
}

void Task::Finish() {
  _done = true;
  Discard();
  const std::shared_ptr<Task> caller = std::exchange(_caller, nullptr);
  if (!caller) {
    if (_failure) Guarded([&] { std::rethrow_exception(std::exchange(_failure, nullptr)); });
  } else if (!caller->_running) {
    // Reached only if the caller has suspended; one still inside RunStep goes on by its false
    // result.
    caller->Resume();
  }
}

void Task::Stop() {
  // Marked done first, so that the Stop which a step sends back to its caller ends here.
  if (std::exchange(_done, true)) return;
  const auto keepAlive = shared_from_this();
  if (const auto step = std::exchange(_step, nullptr)) step->Stop();
  // A frame cannot be destroyed while it executes, so Resume discards it once it has suspended.
  if (!_running) Discard();
  if (const auto caller = std::exchange(_caller, nullptr)) caller->Stop();
}

void Task::Discard() {
  if (_coroutine) std::exchange(_coroutine, nullptr).destroy();
  _subject.reset();
}

bool Task::Await(const Waitable& instruction) {
  if (!_done) Scheduler::Current().Park(shared_from_this(), instruction);
  return true;
}

bool Task::Await(const std::shared_ptr<Waitable>& waitable) {
  if (_done) return true;
  if (!waitable) return Await(WaitForNextFrame());

  const auto waitUntilDone = [&](const auto& awaited) {
    if (awaited->IsDone()) return false;
    Scheduler::Current().ParkUntil(shared_from_this(), [awaited] { return awaited->IsDone(); });
    return true;
  };
  if (const auto task = std::dynamic_pointer_cast<Task>(waitable)) {
    return task->_started || task->_done ? waitUntilDone(task) : RunStep(task);
  }
  if (const auto operation = std::dynamic_pointer_cast<Operation>(waitable)) {
    return waitUntilDone(operation);
  }
  return Await(*waitable);
}

bool Task::RunStep(const std::shared_ptr<Task>& step) {
  _step = step;
  step->_caller = shared_from_this();
  step->Start();
  // True for a stopped task as well: it has to suspend before Resume can discard its frame.
  return _done || !step->_done;
}

void Task::EndWait() {
  const auto step = std::exchange(_step, nullptr);
  if (step && step->_failure) std::rethrow_exception(std::exchange(step->_failure, nullptr));
}

}  // namespace tamrik::engine
