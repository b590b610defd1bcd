#include "platform/lua/binding/classes.h"

#include <lauxlib.h>
#include <lua.h>

#include "platform/base/text.h"
#include "platform/lua/binding/box.h"
#include "platform/lua/binding/call.h"
#include "platform/lua/binding/dispatch.h"

namespace tamrik::lua {
namespace {

using Role = Member::Role;

/// Pushes one of a type's tables, made by `build` the first time.
[[gnu::hot]] void PushTypeTable(lua_State* state, const Type& type, int Link::TypeTables::*table,
                                void (*build)(lua_State*, const Type&)) {
  auto& types = Link::Of(state).types;
  if (type.index >= types.size()) types.resize(type.index + 1);
  if (const int reference = types[type.index].*table) {
    lua_rawgeti(state, LUA_REGISTRYINDEX, reference);
    return;
  }
  Stack(state).Reserve(LUA_MINSTACK);
  build(state, type);
  lua_pushvalue(state, -1);
  const int reference = luaL_ref(state, LUA_REGISTRYINDEX);
  types[type.index].*table = reference;
}

void PushAddress(lua_State* state, const void* address) {
  lua_pushlightuserdata(state, const_cast<void*>(address));
}

template <class T>
const T& AddressAt(lua_State* state, int index) {
  return *static_cast<const T*>(lua_touserdata(state, index));
}

/// A table of members by name: a function for what is called, the member's address for a property.
void PushMembers(lua_State* state, const Type& type, std::initializer_list<Role> roles) {
  lua_newtable(state);
  for (const Role role : roles) {
    type.ForEachMember(nullptr, [&](const Member& member, void*) {
      if (member.role != role) return;
      member.IsProperty() ? PushAddress(state, &member) : PushCallable(state, member);
      lua_setfield(state, -2, member.name.c_str());
    });
  }
}

// With the object and the key as arguments, and what the members table holds for the key on top.
int ReadMember(lua_State* state, int found) {
  if (found != LUA_TLIGHTUSERDATA) return 1;
  return ReadProperty(state, AddressAt<Member>(state, -1));
}

// The same, with the value as third argument.
int WriteMember(lua_State* state, int found, const Type& type) {
  if (found != LUA_TLIGHTUSERDATA || AddressAt<Member>(state, -1).overloads.size() < 2) {
    size_t length = 0;
    const char* key = luaL_tolstring(state, 2, &length);
    const std::string shown = ShowZeroBytes({key, length});
    return luaL_error(state, found == LUA_TNIL ? "%s has no member '%s'" : "%s.%s is read-only",
                      type.name.c_str(), shown.c_str());
  }
  const Member& property = AddressAt<Member>(state, -1);
  lua_pop(state, 1);
  lua_remove(state, 2);
  if (property.role == Role::StaticProperty) lua_remove(state, 1);
  return WriteProperty(state, property);
}

/// How often the methods of one shared instance are looked up before it keeps them at hand.
constexpr int lookupsBeforeOwnMethods = 8;

/// The key under which an instance's own methods table holds the instance.
const void* const instanceKey = &Box::mark;

// With the methods table and the key as arguments: a method is kept in the table, so that Lua finds
// it there from now on; a property is read from the instance the table belongs to.
int IndexOwnMethods(lua_State* state) {
  lua_pushvalue(state, 2);
  const int found = lua_rawget(state, lua_upvalueindex(1));
  if (found == LUA_TFUNCTION) {
    lua_pushvalue(state, 2);
    lua_pushvalue(state, -2);
    lua_rawset(state, 1);
  }
  if (found != LUA_TLIGHTUSERDATA) return 1;
  lua_rawgetp(state, 1, instanceKey);
  lua_replace(state, 1);
  return ReadMember(state, found);
}

void BuildOwnMethodsMetatable(lua_State* state, const Type& type) {
  lua_newtable(state);
  PushMetatable(state, type);
  lua_getfield(state, -1, "__index");
  lua_getupvalue(state, -1, 1);
  lua_pushcclosure(state, IndexOwnMethods, 1);
  lua_setfield(state, -4, "__index");
  lua_pop(state, 2);
}

// Lua calls a userdata's `__index` on every look-up, so an instance whose methods are called in a
// loop gets a metatable of its own, whose `__index` is a table that gathers its methods as they are
// asked for. With the instance at index 1.
void GiveOwnMethods(lua_State* state, const Type& type) {
  Stack(state).Reserve(LUA_MINSTACK);
  lua_newtable(state);
  lua_getmetatable(state, 1);
  for (lua_pushnil(state); lua_next(state, -2);) {
    lua_pushvalue(state, -2);
    lua_insert(state, -2);
    lua_rawset(state, -5);
  }
  lua_pop(state, 1);
  lua_newtable(state);
  lua_pushvalue(state, 1);
  lua_rawsetp(state, -2, instanceKey);
  PushTypeTable(state, type, &Link::TypeTables::ownMethods, BuildOwnMethodsMetatable);
  lua_setmetatable(state, -2);
  lua_setfield(state, -2, "__index");
  lua_setmetatable(state, 1);
}

[[gnu::hot]] int IndexInstance(lua_State* state) {
  const int found = lua_rawget(state, lua_upvalueindex(1));
  if (found == LUA_TFUNCTION) {
    Box* box = ToBox(state, 1);
    if (box && box->instance != box + 1 &&
        ++static_cast<SharedBox*>(box)->methodLookups == lookupsBeforeOwnMethods) {
      GiveOwnMethods(state, *box->type);
    }
  }
  return ReadMember(state, found);
}

int AssignToInstance(lua_State* state) {
  lua_pushvalue(state, 2);
  return WriteMember(state, lua_rawget(state, lua_upvalueindex(1)),
                     AddressAt<Type>(state, lua_upvalueindex(2)));
}

int DescribeInstance(lua_State* state) {
  const Box* box = ToBox(state, 1);
  if (box->object) {
    lua_pushfstring(state, "%s (%s%s)", box->object->Name().c_str(),
                    box->object->IsDestroyed() ? "destroyed " : "", box->type->name.c_str());
  } else {
    lua_pushfstring(state, "%s: %p", box->type->name.c_str(), box->instance);
  }
  return 1;
}

void SetFunction(lua_State* state, const char* name, lua_CFunction function, int upvalues = 0) {
  lua_pushcclosure(state, function, upvalues);
  lua_setfield(state, -2, name);
}

// Hides the metatable on top from scripts, so that only Lua itself calls its functions.
void Seal(lua_State* state, const Type& type) {
  lua_pushstring(state, type.name.c_str());
  lua_setfield(state, -2, "__metatable");
}

void BuildMetatable(lua_State* state, const Type& type) {
  PushMembers(state, type, {Role::Operator});
  if (lua_getfield(state, -1, "__tostring") == LUA_TNIL) {
    lua_pushcfunction(state, DescribeInstance);
    lua_setfield(state, -3, "__tostring");
  }
  lua_pop(state, 1);
  if (!type.inlineSize) SetFunction(state, "__gc", CollectBox);
  lua_pushstring(state, type.name.c_str());
  lua_setfield(state, -2, "__name");
  Seal(state, type);

  PushMembers(state, type, {Role::Method, Role::Property});
  lua_pushvalue(state, -1);
  lua_pushcclosure(state, IndexInstance, 1);
  lua_setfield(state, -3, "__index");
  PushAddress(state, &type);
  SetFunction(state, "__newindex", AssignToInstance, 2);
}

void BuildGroupedMetatable(lua_State* state, const Type& type) {
  PushMetatable(state, type);
  lua_newtable(state);
  for (lua_pushnil(state); lua_next(state, -3);) {
    lua_pushvalue(state, -2);
    lua_insert(state, -2);
    lua_rawset(state, -4);
  }
  lua_pushnil(state);
  lua_setfield(state, -2, "__gc");
  lua_remove(state, -2);
}

void BuildInstances(lua_State* state, const Type&) {
  lua_newtable(state);
  lua_newtable(state);
  lua_pushliteral(state, "v");
  lua_setfield(state, -2, "__mode");
  lua_setmetatable(state, -2);
}

void BuildStaticMembers(lua_State* state, const Type& type) {
  PushMembers(state, type, {Role::Method, Role::Function, Role::StaticProperty});
  for (const auto& [name, value] : type.enumerators) {
    lua_pushinteger(state, value);
    lua_setfield(state, -2, name.c_str());
  }
}

const Type& OwnType(lua_State* state) { return AddressAt<Type>(state, lua_upvalueindex(1)); }

int FindStaticMember(lua_State* state) {
  PushTypeTable(state, OwnType(state), &Link::TypeTables::staticMembers, BuildStaticMembers);
  lua_pushvalue(state, 2);
  const int found = lua_rawget(state, -2);
  lua_remove(state, -2);
  return found;
}

int IndexClass(lua_State* state) { return ReadMember(state, FindStaticMember(state)); }

int AssignToClass(lua_State* state) {
  return WriteMember(state, FindStaticMember(state), OwnType(state));
}

int Construct(lua_State* state) {
  lua_remove(state, 1);
  for (const Member& member : OwnType(state).members) {
    if (member.role == Role::Constructor) return Dispatch(state, member);
  }
  return luaL_error(state, "%s cannot be constructed", OwnType(state).name.c_str());
}

int DescribeClass(lua_State* state) {
  lua_pushstring(state, OwnType(state).name.c_str());
  return 1;
}

// Namespaces and class tables alike are made on the way, so a class may hold nested ones.
void PushTableAtPath(lua_State* state, const std::string& path) {
  lua_pushglobaltable(state);
  for (const std::string& part : Split(path, '.')) {
    lua_pushstring(state, part.c_str());
    if (lua_rawget(state, -2) != LUA_TTABLE) {
      lua_pop(state, 1);
      lua_newtable(state);
      lua_pushstring(state, part.c_str());
      lua_pushvalue(state, -2);
      lua_rawset(state, -4);
    }
    lua_remove(state, -2);
  }
}

void BuildClassTable(lua_State* state, const Type& type) {
  type.isDeclared ? PushTableAtPath(state, type.name) : lua_newtable(state);
  lua_newtable(state);
  PushAddress(state, &type);
  constexpr luaL_Reg functions[] = {{"__index", IndexClass},
                                    {"__newindex", AssignToClass},
                                    {"__call", Construct},
                                    {"__tostring", DescribeClass},
                                    {}};
  luaL_setfuncs(state, functions, 1);
  Seal(state, type);
  lua_setmetatable(state, -2);

  lua_rawgeti(state, LUA_REGISTRYINDEX, Link::Of(state).typeOfClassTable);
  lua_pushvalue(state, -2);
  PushAddress(state, &type);
  lua_rawset(state, -3);
  lua_pop(state, 1);
}

}  // namespace

void PublishClasses(lua_State* state) {
  lua_newtable(state);
  Link::Of(state).typeOfClassTable = luaL_ref(state, LUA_REGISTRYINDEX);
  for (const Type* type : Type::AllDeclared()) {
    Stack(state).PushType(*type);
    lua_pop(state, 1);
  }
}

void PushMetatable(lua_State* state, const Type& type) {
  PushTypeTable(state, type, &Link::TypeTables::metatable, BuildMetatable);
}

void PushGroupedMetatable(lua_State* state, const Type& type) {
  PushTypeTable(state, type, &Link::TypeTables::groupedMetatable, BuildGroupedMetatable);
}

void PushInstances(lua_State* state, const Type& type) {
  PushTypeTable(state, type, &Link::TypeTables::instances, BuildInstances);
}

void Stack::PushType(const Type& type) {
  PushTypeTable(_state, type, &Link::TypeTables::classTable, BuildClassTable);
}

const Type* Stack::ToType(int index) const {
  if (!lua_istable(_state, index)) return nullptr;
  lua_rawgeti(_state, LUA_REGISTRYINDEX, Link::Of(_state).typeOfClassTable);
  lua_pushvalue(_state, index);
  lua_rawget(_state, -2);
  const auto* type = static_cast<const Type*>(lua_touserdata(_state, -1));
  lua_pop(_state, 2);
  return type;
}

}  // namespace tamrik::lua
