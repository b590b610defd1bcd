/*
 * Implements the checked reads, pushes and table walks through which native code uses a Lua stack.
 * A read that finds the wrong kind of value throws a `Mismatch` carrying the stack index. Values
 * and functions that must outlive their stack slot are anchored in Lua: a `Value` through a
 * registry reference, a native function through a userdata that its closure holds.
 */
#include "platform/lua/stack.h"

#include <lauxlib.h>
#include <lua.h>

#include "platform/lua/binding/box.h"
#include "platform/lua/value.h"

namespace tamrik::lua {
namespace {

using NativeFunction = std::function<int(Stack)>;

int CallNativeFunction(lua_State* state) {
  // The userdata that `PushFunction` made the closure's only upvalue. Once its finalizer has run
  // the function is empty, and calling it throws `std::bad_function_call`.
  auto& function = *static_cast<NativeFunction*>(lua_touserdata(state, lua_upvalueindex(1)));
  return Protect(state, [&] { return function(Stack(state)); });
}

// Emptied rather than destroyed: another finalizer may still call the function.
int CollectNativeFunction(lua_State* state) {
  *static_cast<NativeFunction*>(lua_touserdata(state, 1)) = nullptr;
  return 0;
}

}  // namespace

int Stack::Top() const { return lua_gettop(_state); }

void Stack::Pop(int count) { lua_pop(_state, count); }

Kind Stack::KindAt(int index) const {
  switch (lua_type(_state, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
      return Kind::Nil;
    case LUA_TBOOLEAN:
      return Kind::Boolean;
    case LUA_TNUMBER:
      return Kind::Number;
    case LUA_TSTRING:
      return Kind::Text;
    case LUA_TTABLE:
      return Kind::Table;
    case LUA_TFUNCTION:
      return Kind::Function;
    default:
      return Kind::Other;
  }
}

void Stack::Expected(int index, const std::string& what) const {
  const Box* box = ToBox(_state, index);
  // Lua's own name for an index past the top is "no value", so nil is named here to cover both
  // cases.
  const std::string found = box            ? box->type->name
                            : IsNil(index) ? "nil"
                                           : luaL_typename(_state, index);
  throw Mismatch(index, fmt::format("{} expected, got {}", what, found));
}

bool Stack::GetBoolean(int index) const {
  // Only true and false pass; Lua's truthiness is not applied to nil or numbers.
  if (!lua_isboolean(_state, index)) Expected(index, "boolean");
  return lua_toboolean(_state, index);
}

bool Stack::IsInteger(int index) const {
  int isInteger = 0;
  lua_tointegerx(_state, index, &isInteger);
  // The conversion also accepts text such as "10", which the type test rules out. A float with an
  // integral value, such as 3.0, still counts.
  return isInteger && lua_type(_state, index) == LUA_TNUMBER;
}

void Stack::OutOfRange(int index, int64_t number, int64_t lowest, int64_t highest) const {
  throw Mismatch(index, fmt::format("{} is not between {} and {}", number, lowest, highest));
}

int64_t Stack::GetEnumerator(int index, const Type& enumeration) const {
  const int64_t number = GetInteger(index, INT32_MIN, INT32_MAX);
  if (!enumeration.Admits(number)) {
    throw Mismatch(index, fmt::format("{} is not a value of {}", number, enumeration.name));
  }
  return number;
}

Value Stack::GetValue(int index) const {
  if (IsNil(index)) return nullptr;
  // Strings and numbers are compared by content, so they get no identity. Tables, functions and
  // userdata are identified by their address.
  const void* identity = lua_isstring(_state, index) ? nullptr : lua_topointer(_state, index);
  lua_pushvalue(_state, index);
  // `luaL_ref` pops the copy pushed above, which leaves the stack as it was.
  const int reference = luaL_ref(_state, LUA_REGISTRYINDEX);
  return Value(std::make_shared<Slot>(Link::Of(_state).shared_from_this(), reference, identity));
}

void Stack::PushNil() { lua_pushnil(_state); }
void Stack::PushBoolean(bool value) { lua_pushboolean(_state, value); }
void Stack::PushInteger(int64_t value) { lua_pushinteger(_state, value); }
void Stack::PushNumber(double value) { lua_pushnumber(_state, value); }
void Stack::PushText(std::string_view value) {
  lua_pushlstring(_state, value.data(), value.size());
}

void Stack::PushValue(const Value& value) {
  // A reference means something only in the registry of its own state, so an unset value or one
  // from another state becomes nil. Coroutines pass the test, since Lua copies the main thread's
  // extra space into each new one.
  if (value._slot && value._link == *static_cast<Link**>(lua_getextraspace(_state))) {
    lua_rawgeti(_state, LUA_REGISTRYINDEX, value._reference);
  } else {
    lua_pushnil(_state);
  }
}

void Stack::PushFunction(NativeFunction function) {
  new (lua_newuserdatauv(_state, sizeof function, 0)) NativeFunction(std::move(function));
  if (luaL_newmetatable(_state, "tamrik.function")) {
    lua_pushcfunction(_state, CollectNativeFunction);
    // This has to precede `lua_setmetatable`: Lua marks an object for finalization only if `__gc`
    // is already in the metatable by then.
    lua_setfield(_state, -2, "__gc");
  }
  lua_setmetatable(_state, -2);
  lua_pushcclosure(_state, CallNativeFunction, 1);
}

void Stack::ForEachElement(int table, const std::function<void(int)>& visit) const {
  if (!lua_istable(_state, table)) Expected(table, "table");
  Reserve(LUA_MINSTACK);
  // The length is taken once, without metamethods. `visit` has to leave the stack at the height it
  // found, or the pop removes the wrong value.
  for (lua_Unsigned i = 1, count = lua_rawlen(_state, table); i <= count; ++i) {
    lua_rawgeti(_state, table, i);
    visit(Top());
    lua_pop(_state, 1);
  }
}

void Stack::ForEachEntry(int table, const std::function<void(int, int)>& visit) const {
  if (!lua_istable(_state, table)) Expected(table, "table");
  Reserve(LUA_MINSTACK);
  // `table` must count from the bottom, because the key now lies above it. With the table at 1 as
  // the top, the key is at 2, its value at 3 and the copy of the key at 4, so `visit` gets (4, 3).
  // Popping two leaves the original key for `lua_next`. `visit` must not add keys to the table.
  for (lua_pushnil(_state); lua_next(_state, table); lua_pop(_state, 2)) {
    lua_pushvalue(_state, -2);  // Reading a number as text changes it, which would upset lua_next.
    visit(Top(), Top() - 1);
  }
}

void Stack::Reserve(int count) const {
  if (!lua_checkstack(_state, count)) throw Error("the Lua stack is full");
}

void Stack::PushTable() {
  Reserve(LUA_MINSTACK);
  lua_newtable(_state);
}

// A raw write, so `__newindex` is not consulted.
void Stack::SetEntry() { lua_rawset(_state, -3); }

}  // namespace tamrik::lua
