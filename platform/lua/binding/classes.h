#pragma once

#include "platform/lua/type.h"

/// The Lua tables that stand for declared types. Members are entered when a script first needs
/// them.
namespace tamrik::lua {

/// Puts a class table for every declared type into its namespace among the globals.
void PublishClasses(lua_State* state);

/// The metatable of a type's instances.
void PushMetatable(lua_State* state, const Type& type);
/// The same without a finaliser, for the boxes whose shares a group keeps.
void PushGroupedMetatable(lua_State* state, const Type& type);

/// The weak table that maps the addresses of a type's instances to their Lua values.
void PushInstances(lua_State* state, const Type& type);

}  // namespace tamrik::lua
