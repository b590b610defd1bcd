#pragma once

#include <vector>

#include "platform/base/callback.h"
#include "platform/fixed/fixed.h"
#include "platform/lua/value.h"

namespace tamrik {

/// Routines that wait on simulated time. A routine is a table whose `MoveNext` takes a step and is
/// true while there is more to come; `Current` then holds the seconds to wait, nil for none.
class SyncedScheduler {
 public:
  /// Simulated seconds.
  using Clock = Callback<fixed::Fixed()>;

  explicit SyncedScheduler(Clock clock) : _clock(std::move(clock)) {}

  /// Takes the first step now.
  void Start(lua::Table routine);
  /// Takes the next step of every routine whose wait is over. A routine's failure reaches the
  /// caller, and that routine is gone.
  void Update();
  void Clear() { _routines.clear(); }

 private:
  struct Waiting {
    lua::Table routine;
    fixed::Fixed resumeAt{};
  };

  /// False once the routine has ended.
  bool Step(Waiting& waiting);

  Clock _clock;
  std::vector<Waiting> _routines;
};

}  // namespace tamrik
