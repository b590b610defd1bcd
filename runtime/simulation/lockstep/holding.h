#pragma once

#include <utility>

#include "platform/base/scope_exit.h"

namespace tamrik {

/// Sets the flag until the end of the scope.
inline auto Holding(bool& flag) {
  return ScopeExit([&flag, before = std::exchange(flag, true)] { flag = before; });
}

}  // namespace tamrik
