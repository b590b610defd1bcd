#pragma once

#include <string>
#include <vector>

#include "platform/base/callback.h"
#include "platform/engine/routines/waitable.h"

namespace tamrik::engine {

/// Work that ends in some later frame. A routine waits for it with `co_await` on its `shared_ptr`,
/// and goes on at once if it is done already.
class Operation : public Waitable, public std::enable_shared_from_this<Operation> {
 public:
  bool IsDone() const { return _done; }
  bool Succeeded() const { return _done && !_failed; }
  /// Empty unless it failed.
  const std::string& FailureReason() const { return _failureReason; }

  /// Runs `action` when the operation ends, or now if it has.
  void WhenDone(Action action);

  /// The first call of either decides. A failure of one of the actions is logged.
  void Succeed();
  void Fail(std::string reason);

 private:
  void End();

  bool _done = false;
  bool _failed = false;
  std::string _failureReason;
  std::vector<Action> _actions;
};

}  // namespace tamrik::engine
