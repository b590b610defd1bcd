#pragma once

#include "platform/base/text.h"
#include "platform/lua/binding/link.h"
#include "platform/lua/binding/table_call.h"
#include "platform/lua/stack.h"

namespace tamrik::lua {

/// An error raised in Lua, with its traceback.
class ScriptError : public Error {
 public:
  /// A failure's message is a C string: a zero byte in a script's is shown, not taken for its end.
  ScriptError(std::string_view message, std::string trace) : Error("{}", ShowZeroBytes(message)) {
    _trace = std::move(trace);
  }
};

/// One protected call from native code into a state. The state stays open while this exists, and
/// its stack is as it was afterwards.
class Call {
 public:
  /// Makes room for `values` more values. Fails if the state is closed.
  Call(Link& link, int values) : _link(link) {
    if (link.calls > 0 || values > valuesThatAlwaysFit || !link.usable) Enter(values);
    ++link.calls;
  }
  Call(const Call&) = delete;
  ~Call() {
    if (--_link.calls > 0 || _link.closeWhenIdle || !_leftNothing) Leave();
  }

  Stack GetStack() const { return Stack(_link.main); }

  /// Calls the function below the arguments, and returns the index of the first result.
  int Run(int arguments, int results);

  // Native functions to run, so that metamethods run protected too.
  void PushGetter();      ///< (table, key) gives the value.
  void PushSetter();      ///< (table, key, value)
  void PushPathSetter();  ///< (table, dotted path, value)
  void PushToText();      ///< (value) gives its text.

  /// Readies a new state: its outermost calls share a message handler at the stack's bottom.
  static void Prepare(lua_State* state);

 private:
  static constexpr int valuesThatAlwaysFit = 10;

  // What a small, outermost call without results can do without.
  void Enter(int values);
  void Leave();

  Link& _link;
  int _handler = 1;
  bool _leftNothing = false;
};

/// Raises `failure` as a Lua error in the running native function.
[[noreturn]] void RaiseInLua(lua_State* state, const std::exception& failure);

/// Runs the body of a native function that Lua called, turning its exceptions into Lua errors.
template <class Body>
int Protect(lua_State* state, Body&& body) {
  try {
    return body();
  } catch (const std::exception& failure) {
    RaiseInLua(state, failure);
  }
}

}  // namespace tamrik::lua
