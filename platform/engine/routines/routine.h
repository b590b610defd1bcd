#pragma once

#include "platform/engine/routines/operation.h"
#include "platform/engine/routines/task.h"
#include "platform/lua/binding/convert_basics.h"

namespace tamrik::engine {

/// A coroutine that resumes across frames; copies refer to the same one. It does nothing until
/// `Component::StartRoutine` or `Start` starts it, or another routine awaits it.
///
/// A routine can `co_await`:
///   - `WaitForSeconds`, `WaitForNextFrame`, `WaitForFixedUpdate`, `WaitForEndOfFrame`;
///   - a `shared_ptr` to an `Operation` or any other `Waitable`; null waits one frame;
///   - a routine that has not started, which runs as a step of this one and passes its failure on;
///   - a routine that has, until it is done.
///
/// It takes its parameters by value, since it outlives the call. As a member function of an engine
/// object it keeps that object's memory.
class Routine {
 public:
  class promise_type;

  Routine() = default;
  explicit Routine(std::shared_ptr<Task> task) : _task(std::move(task)) {}

  const std::shared_ptr<Task>& GetTask() const { return _task; }

  /// Runs it on no component: until it ends, is stopped, or the engine unloads.
  void Start() const { _task->Start(); }
  void Stop() const {
    if (_task) _task->Stop();
  }

 private:
  std::shared_ptr<Task> _task;
};

class Routine::promise_type {
  template <class Awaited>
  struct Awaiter {
    bool await_ready() const { return false; }
    bool await_suspend(std::coroutine_handle<>) const { return task.Await(awaited); }
    void await_resume() const { task.EndWait(); }

    Task& task;
    Awaited awaited;
  };

 public:
  promise_type() = default;

  template <class Subject, class... Args>
  requires std::derived_from<std::remove_cvref_t<Subject>, Object>
  explicit promise_type(Subject&& subject, Args&&...)
      : _subject(std::const_pointer_cast<Object>(subject.weak_from_this().lock())) {}

  Routine get_return_object() {
    auto task = std::make_shared<Task>(std::coroutine_handle<promise_type>::from_promise(*this),
                                       std::move(_subject));
    _task = task.get();
    return Routine(std::move(task));
  }

  std::suspend_always initial_suspend() const { return {}; }
  std::suspend_always final_suspend() const noexcept { return {}; }
  void return_void() const {}
  void unhandled_exception() { _task->SetFailure(std::current_exception()); }

  template <std::derived_from<Waitable> Instruction>
  Awaiter<Instruction> await_transform(Instruction instruction) {
    return {*_task, instruction};
  }
  Awaiter<std::shared_ptr<Waitable>> await_transform(std::shared_ptr<Waitable> waitable) {
    return {*_task, std::move(waitable)};
  }
  Awaiter<std::shared_ptr<Waitable>> await_transform(const Routine& routine) {
    return {*_task, routine.GetTask()};
  }

 private:
  Task* _task = nullptr;
  std::shared_ptr<Object> _subject;
};

}  // namespace tamrik::engine

template <class First, class... Rest>
struct std::coroutine_traits<tamrik::engine::Routine, First, Rest...> {
  static_assert(!(std::is_reference_v<Rest> || ...),
                "a routine outlives references to its arguments");
  using promise_type = tamrik::engine::Routine::promise_type;
};

template <>
struct tamrik::lua::Convert<tamrik::engine::Routine> : Convert<std::shared_ptr<engine::Task>> {
  static std::string Name() { return TypeOf<engine::Task>().name; }
  static engine::Routine Get(Stack stack, int index) {
    return engine::Routine(Convert<std::shared_ptr<engine::Task>>::Get(stack, index));
  }
  static void Push(Stack stack, const engine::Routine& routine) {
    lua::Push(stack, routine.GetTask());
  }
};
