#pragma once

#include <lua.h>

#include "platform/lua/type.h"

/// Calls from Lua into declared members: the choice of overload, defaults, and error messages.
namespace tamrik::lua {

/// Calls `member` with the arguments on the stack, and returns how many results it left.
int Dispatch(lua_State* state, const Member& member);

/// Pushes a Lua function that dispatches to `member`.
void PushCallable(lua_State* state, const Member& member);

/// In a function that `PushCallable` pushed: the member that Lua is calling.
inline const Member& CalledMember(lua_State* state) {
  return *static_cast<const Member*>(lua_touserdata(state, lua_upvalueindex(1)));
}

/// Raises the failure of a call to `overload` as a Lua error; a mismatch names the argument.
[[noreturn]] void RaiseFromCall(lua_State* state, const Member& member, const Overload& overload,
                                const std::exception& failure);

/// With the instance, if the property has one, at index 1.
int ReadProperty(lua_State* state, const Member& property);

/// With the instance, if the property has one, and then the value on the stack.
int WriteProperty(lua_State* state, const Member& property);

/// "(url: string, retries: integer = 3)", without a method's instance.
std::string DescribeParameters(const Member& member, const Overload& overload);

}  // namespace tamrik::lua
