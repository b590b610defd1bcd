#pragma once

#include <coroutine>
#include <exception>

#include "platform/base/object.h"
#include "platform/engine/routines/waitable.h"

namespace tamrik::engine {

/// The state behind a `Routine`: its coroutine, and its place in a chain of routines that each run
/// the next as a step of their own.
class Task : public Waitable, public std::enable_shared_from_this<Task> {
 public:
  /// `subject` is the object whose member function the coroutine is, if any.
  Task(std::coroutine_handle<> coroutine, std::shared_ptr<Object> subject)
      : _coroutine(coroutine), _subject(std::move(subject)) {}
  Task(const Task&) = delete;
  ~Task() override;

  bool HasStarted() const { return _started; }
  /// Ended, failed or stopped.
  bool IsDone() const { return _done; }

  /// Runs up to the first wait. Fails if it has been started before.
  void Start();
  /// Runs up to the next wait. A failure goes to the routine that runs this one, or else to the
  /// log.
  void Resume();
  /// Ends the whole chain; a routine that is running goes on to its next wait first.
  void Stop();

  /// Begins to wait; null means one frame. False if there is nothing to wait for after all.
  bool Await(const Waitable& instruction);
  bool Await(const std::shared_ptr<Waitable>& waitable);
  /// Throws the failure of the step that was waited for, if it had one.
  void EndWait();

  void SetFailure(std::exception_ptr failure) { _failure = std::move(failure); }

 private:
  bool RunStep(const std::shared_ptr<Task>& step);
  void Finish();
  void Discard();

  std::coroutine_handle<> _coroutine;
  std::shared_ptr<Object> _subject;
  std::shared_ptr<Task> _caller;
  std::shared_ptr<Task> _step;
  std::exception_ptr _failure;
  bool _started = false;
  bool _running = false;
  bool _done = false;
};

}  // namespace tamrik::engine
