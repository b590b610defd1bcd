#pragma once

#include <cstddef>
#include <cstdint>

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
  /// Runs the calls that lie `stride` bytes apart from `first`, from the one at `at` on, while
  /// `changes` stays at `unchanged`, up to the first unset one or the one at `end`; leaves `at` at
  /// the first that did not run, or at the one that threw. Calls that change nothing cost much
  /// less this way than one by one.
  static void RunEach(const TableCall* first, size_t stride, size_t end, size_t& at,
                      const uint64_t& changes, uint64_t unchanged);

  Link* link = nullptr;
  int function = 0;
  int table = 0;  ///< 0 passes nil, as for an unset table or one of another state.

 private:
  /// From within another call.
  static void RunOne(Link* link, int function, int table);
  [[gnu::noinline]] static void RunWithin(Link& link, int function, int table);
  static void PushAll(lua_State* state, int function, int table);
  /// After an outermost call that failed, or that left the state to close once idle.
  [[gnu::cold, gnu::noinline]] static void Finish(Link& link, int status);
};

}  // namespace tamrik::lua
