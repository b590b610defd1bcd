#pragma once

#include <utility>

namespace tamrik {

/// Runs a function when the scope ends, however it ends.
template <class Function>
class [[nodiscard]] ScopeExit {
 public:
  ScopeExit(Function function) : _function(std::move(function)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { _function(); }

 private:
  Function _function;
};

}  // namespace tamrik
