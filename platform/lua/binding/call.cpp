/*
 * Runs Lua functions from native code in protected mode and carries errors across the boundary
 * both ways. The message handler leaves a traceback in the link, a failed call throws it as a
 * `ScriptError`, and raising that in Lua again puts message and trace back in the link.
 * `link.calls` tells an outermost call, which uses the handler at stack index 1, from a nested
 * one, which pushes its own.
 */
#include "platform/lua/binding/call.h"

#include <utility>

#include <lauxlib.h>
#include <lua.h>

#include "platform/base/scope_exit.h"

namespace tamrik::lua {
namespace {

// Turns the error into a text and leaves its traceback in the link, for `Call::Run` to pick up.
int HandleError(lua_State* state) {
  size_t length = 0;
  const char* text = luaL_tolstring(state, 1, &length);
  const std::string_view message(text, length);
  Link& link = Link::Of(state);
  // An error that native code passes on already has its trace in the link, taken nearer its
  // origin, and keeps it.
  if (message != link.passingMessage || link.passingTrace.empty()) {
    luaL_traceback(state, state, nullptr, 1);
    link.passingTrace = lua_tostring(state, -1);
    lua_pop(state, 1);
  }
  return 1;
}

int Get(lua_State* state) {
  lua_gettable(state, 1);
  return 1;
}

int Set(lua_State* state) {
  lua_settable(state, 1);
  return 0;
}

// For "a.b.c", index 1 becomes the table under "a", then the one under "b", where "c" is set.
// Tables missing on the way are an error. `path` views the string at index 2, which must stay on
// the stack.
int SetPath(lua_State* state) {
  Stack stack(state);
  std::string_view path = stack.GetText(2);
  for (size_t dot; (dot = path.find('.')) != path.npos; path.remove_prefix(dot + 1)) {
    stack.PushText(path.substr(0, dot));
    if (lua_gettable(state, 1) != LUA_TTABLE) {
      return luaL_error(state, "cannot set '%s': the path does not lead through tables",
                        lua_tostring(state, 2));
    }
    lua_replace(state, 1);
  }
  stack.PushText(path);
  lua_pushvalue(state, 3);
  return Set(state);
}

int ToText(lua_State* state) {
  luaL_tolstring(state, 1, nullptr);
  return 1;
}

}  // namespace

void Call::Prepare(lua_State* state) { lua_pushcfunction(state, HandleError); }

void Call::Enter(int values) {
  if (!_link.usable) throw Error("the Lua state is closed");
  if (!lua_checkstack(_link.main, values + LUA_MINSTACK)) throw Error("the Lua stack is full");
  // `_handler` stays 1 for an outermost call; a nested one has outer calls' values below it.
  if (_link.calls == 0) return;
  lua_pushcfunction(_link.main, HandleError);
  _handler = lua_gettop(_link.main);
}

void Call::Leave() {
  if (_link.calls == 0 && _link.closeWhenIdle) return _link.Close();
  // A nested call removes its own handler too; the outermost keeps the shared one.
  lua_settop(_link.main, _link.calls > 0 ? _handler - 1 : _handler);
}

namespace {

// Apart, so that a call that succeeds need not make room for what a failure takes.
[[noreturn, gnu::cold, gnu::noinline]] void ThrowFailure(Link& link) {
  size_t length = 0;
  const char* text = lua_tolstring(link.main, -1, &length);
  const std::string_view message = text ? std::string_view(text, length) : "unknown error";
  // Both fields end up empty, so that a later error with the same text gets its own trace.
  link.passingMessage.clear();
  throw ScriptError(message, std::exchange(link.passingTrace, {}));
}

}  // namespace

// The function must lie directly above the handler, since the first result takes its place.
[[gnu::hot]] int Call::Run(int arguments, int results) {
  if (lua_pcall(_link.main, arguments, results, _handler) != LUA_OK) [[unlikely]] {
    ThrowFailure(_link);
  }
  _leftNothing = results == 0;
  return _handler + 1;
}

[[gnu::always_inline]] inline void TableCall::PushAll(lua_State* state, int function, int table) {
  lua_rawgeti(state, LUA_REGISTRYINDEX, function);
  if (table) {
    lua_rawgeti(state, LUA_REGISTRYINDEX, table);
  } else {
    lua_pushnil(state);
  }
  lua_pushnil(state);
}

// What a `Call` does for an outermost call without results, in fewer steps.
[[gnu::always_inline]] inline void TableCall::RunOne(Link* link, int function, int table) {
  if (!link || !link->usable.load(std::memory_order_relaxed)) return;
  if (link->calls > 0) [[unlikely]]
    return RunWithin(*link, function, table);
  lua_State* state = link->main;
  PushAll(state, function, table);
  // Counted, so that calls made from within the script take the nested path and do not close the
  // state under this one.
  ++link->calls;
  const int status = lua_pcall(state, 2, 0, 1);
  --link->calls;
  if (status != LUA_OK || link->closeWhenIdle) [[unlikely]]
    Finish(*link, status);
}

void TableCall::Finish(Link& link, int status) {
  if (status != LUA_OK) {
    // Runs after the exception has copied the message off the Lua stack.
    const ScopeExit leave = [&] { link.closeWhenIdle ? link.Close() : lua_settop(link.main, 1); };
    ThrowFailure(link);
  }
  link.Close();
}

[[gnu::hot]] void TableCall::Run(Link* link, int function, int table) {
  RunOne(link, function, table);
}

// `at` returns where to go on: if call 2 of 5 changes `changes`, it is 3; if call 2 throws, it is
// 2, the failed call itself.
[[gnu::hot]] void TableCall::RunEach(const TableCall* first, size_t stride, size_t end, size_t& at,
                                     const uint64_t& changes, uint64_t unchanged) {
  const auto* bytes = reinterpret_cast<const char*>(first);
  size_t i = at;
  try {
    // By position, and each only while nothing has changed: a call may move the calls.
    for (; i < end && changes == unchanged; ++i) {
      const auto& call = *reinterpret_cast<const TableCall*>(bytes + i * stride);
      if (!call.link) break;
      RunOne(call.link, call.function, call.table);
    }
  } catch (...) {
    at = i;
    throw;
  }
  at = i;
}

void TableCall::RunWithin(Link& link, int function, int table) {
  Call call(link, 3);
  PushAll(link.main, function, table);
  call.Run(2, 0);
}

void Call::PushGetter() { lua_pushcfunction(_link.main, Get); }
void Call::PushSetter() { lua_pushcfunction(_link.main, Set); }
void Call::PushPathSetter() { lua_pushcfunction(_link.main, SetPath); }
void Call::PushToText() { lua_pushcfunction(_link.main, ToText); }

void RaiseInLua(lua_State* state, const std::exception& failure) {
  if (const auto* fromScript = dynamic_cast<const ScriptError*>(&failure)) {
    // `HandleError` compares this with the error's text, so the text is pushed unaltered;
    // `luaL_error` could put a position before it.
    Link::Of(state).passingMessage = failure.what();
    Link::Of(state).passingTrace = fromScript->Trace();
    lua_pushstring(state, failure.what());
    lua_error(state);
  }
  luaL_error(state, "%s", failure.what());
  __builtin_unreachable();
}

}  // namespace tamrik::lua
