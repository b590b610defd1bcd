#pragma once

#include <functional>
#include <vector>

#include "platform/engine/routines/task.h"

namespace tamrik::engine {

/// Holds the waiting routines and resumes them, in the order in which they began to wait.
class Scheduler {
 public:
  /// Fails while the engine is not loaded.
  static Scheduler& Current();

  ~Scheduler() { StopAll(); }

  void Park(std::shared_ptr<Task> task, const Waitable& instruction);
  /// `isDue` is asked once a frame.
  void ParkUntil(std::shared_ptr<Task> task, std::function<bool()> isDue);

  void ResumeDue() { Resume(_untilDue); }
  void ResumeAfterFixedStep() { Resume(_untilFixedStep); }
  void ResumeAtEndOfFrame() { Resume(_untilEndOfFrame); }

  void StopAll();

 private:
  struct Waiter {
    std::shared_ptr<Task> task;
    std::function<bool()> isDue{};  ///< Empty where being in the list is all it takes.
  };

  static void Resume(std::vector<Waiter>& waiters);

  std::vector<Waiter> _untilDue;
  std::vector<Waiter> _untilFixedStep;
  std::vector<Waiter> _untilEndOfFrame;
};

}  // namespace tamrik::engine
