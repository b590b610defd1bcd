#include "runtime/scripting/component/script_wait.h"

namespace tamrik {
namespace {

engine::Routine Wait(std::shared_ptr<engine::Waitable> awaited, Action then) {
  co_await awaited;
  then();
}

}  // namespace

engine::Routine StartWait(engine::Component& component, std::shared_ptr<engine::Waitable> awaited,
                          Action then) {
  const auto task = std::dynamic_pointer_cast<engine::Task>(awaited);
  if (task && !task->HasStarted()) component.StartRoutine(engine::Routine(task));
  return component.StartRoutine(Wait(std::move(awaited), std::move(then)));
}

}  // namespace tamrik
