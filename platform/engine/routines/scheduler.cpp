#include "platform/engine/routines/scheduler.h"

#include <utility>

#include "platform/engine/time.h"

namespace tamrik::engine {

void Scheduler::Park(std::shared_ptr<Task> task, const Waitable& instruction) {
  if (dynamic_cast<const WaitForEndOfFrame*>(&instruction)) {
    _untilEndOfFrame.push_back({std::move(task)});
  } else if (dynamic_cast<const WaitForFixedUpdate*>(&instruction)) {
    _untilFixedStep.push_back({std::move(task)});
  } else {
    // Single-precision seconds may lie a hair beyond the frame that they are meant to end in.
    constexpr double slack = 1e-6;
    const auto* wait = dynamic_cast<const WaitForSeconds*>(&instruction);
    const double due = Time::Now() + (wait ? wait->seconds : 0) - slack;
    ParkUntil(std::move(task), [due, frame = Time::FrameCount()] {
      return Time::FrameCount() > frame && !(Time::Now() < due);
    });
  }
}

void Scheduler::ParkUntil(std::shared_ptr<Task> task, std::function<bool()> isDue) {
  _untilDue.push_back({std::move(task), std::move(isDue)});
}

void Scheduler::Resume(std::vector<Waiter>& waiters) {
  // By position and only so far: those that begin to wait now join the end, for the next time.
  for (size_t i = 0, count = waiters.size(); i < count; ++i) {
    if (waiters[i].task->IsDone() || !waiters[i].isDue || waiters[i].isDue()) {
      const Waiter due = std::exchange(waiters[i], {});
      due.task->Resume();
    }
  }
  std::erase_if(waiters, [](const Waiter& waiter) { return !waiter.task; });
}

void Scheduler::StopAll() {
  for (auto* waiters : {&_untilDue, &_untilFixedStep, &_untilEndOfFrame}) {
    for (const Waiter& waiter : std::exchange(*waiters, {})) waiter.task->Stop();
  }
}

}  // namespace tamrik::engine
