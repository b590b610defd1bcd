/*
 * Ends an operation once, as a success or a failure, and runs the actions that waited for it.
 */
#include "platform/engine/routines/operation.h"

#include "platform/base/log.h"

namespace tamrik::engine {

void Operation::WhenDone(Action action) {
  _done ? action() : _actions.push_back(std::move(action));
}

void Operation::Succeed() {
  if (!_done) End();
}

void Operation::Fail(std::string reason) {
  if (_done) return;
  _failed = true;
  _failureReason = std::move(reason);
  End();
}

void Operation::End() {
  // Set before the actions run, so that a `WhenDone` called from one of them acts at once.
  _done = true;
  // An action may drop the last other reference to this operation.
  const auto keepAlive = weak_from_this().lock();
  for (const Action& action : std::exchange(_actions, {})) Guarded(action);
}

}  // namespace tamrik::engine
