#pragma once

struct lua_State;

namespace tamrik::lua {

struct Link;

/// A function, the table to pass it and nil, as the registry references of handles held elsewhere:
/// running it reads neither handle, so that a run of thousands, each from another handle's memory,
/// touches few cache lines. `Function::WithTable` makes one.
struct TableCall {
  /// Does nothing if unset or once the state is closed. A script's error is thrown as a
  /// `ScriptError`.
  void Run() const { Run(link, function, table); }
  static void Run(Link* link, int function, int table);

  Link* link = nullptr;
  int function = 0;
  int table = 0;  ///< 0 passes nil, as for an unset table or one of another state.

 private:
  /// From within another call.
  static void RunWithin(Link& link, int function, int table);
  static void PushAll(lua_State* state, int function, int table);
};

}  // namespace tamrik::lua
