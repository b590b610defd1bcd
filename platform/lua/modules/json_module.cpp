/*
 * Turns Lua values into Json and back, both for the module's functions and for native code that
 * takes or gives a Json. On the way out, ToJson picks the JSON kind of a value and TableToJson
 * decides between array and object, each calling the other for nested tables. On the way in,
 * PushJson walks a parsed document and rebuilds it from Lua tables. Both directions rely on the
 * same two marks: the null userdata, and the metatable that PushJson sets and IsArray looks for.
 */
#include <algorithm>
#include <cmath>

#include <lauxlib.h>
#include <lua.h>

#include "platform/base/json.h"
#include "platform/lua/convert.h"
#include "platform/lua/modules/modules.h"

namespace tamrik::lua {
namespace {

// The metatable of decoded arrays, so that an empty one is encoded as an array again.
constexpr const char* arrayMark = "json.array";

// JSON's null is the light userdata without an address: nil cannot stand in a table.
bool IsNull(lua_State* state, int index) {
  // An index beyond the arguments counts as null too, so a missing value is encoded like nil.
  return lua_isnoneornil(state, index) ||
         (lua_islightuserdata(state, index) && !lua_touserdata(state, index));
}

// With a length of 100, at least 6 entries (100 / 16) are needed for an array; with fewer, the
// table becomes an object whose positions are its keys.
bool IsArray(Stack stack, int table) {
  const lua_Unsigned length = lua_rawlen(stack.Raw(), table);
  lua_Unsigned entries = 0;
  bool allPositions = true;
  stack.ForEachEntry(table, [&](int key, int) {
    ++entries;
    // The subtraction is unsigned, so one comparison checks both ends: for length 3, key 3 gives 2
    // and passes, while key 0 wraps to the largest number and fails.
    allPositions &= lua_isinteger(stack.Raw(), key) &&
                    lua_Unsigned(lua_tointeger(stack.Raw(), key)) - 1 < length;
  });
  // Holes become nulls, as long as they don't dwarf what is there.
  if (entries > 0) return allPositions && length / 16 <= entries;

  // Only an empty table gets this far. Without a metatable nothing was pushed, hence no Pop. If no
  // array has been decoded yet, the lookup pushes nil, which equals no metatable.
  if (!lua_getmetatable(stack.Raw(), table)) return false;
  luaL_getmetatable(stack.Raw(), arrayMark);
  const bool marked = lua_rawequal(stack.Raw(), -1, -2);
  stack.Pop(2);
  return marked;
}

Json ToJson(Stack stack, int index, int depth);

// `depth` counts the tables around this one. The limit is what ends the recursion for a table that
// holds itself.
Json TableToJson(Stack stack, int table, int depth) {
  if (depth >= maxJsonDepth)
    throw Error("the table is nested too deeply for JSON, or holds itself");
  if (IsArray(stack, table)) {
    Json array = Json::array();
    stack.ForEachElement(table,
                         [&](int element) { array.push_back(ToJson(stack, element, depth + 1)); });
    return array;
  }

  // Sorted, because Lua's own order differs from run to run.
  std::vector<std::pair<std::string, Json>> members;
  stack.ForEachEntry(table, [&](int key, int value) {
    // lua_isstring holds for numbers too, so a number key passes and goes in as text; a boolean or
    // a table throws.
    if (!lua_isstring(stack.Raw(), key))
      throw Error("a JSON key cannot be a {}", luaL_typename(stack.Raw(), key));
    members.emplace_back(stack.GetText(key), ToJson(stack, value, depth + 1));
  });
  std::ranges::sort(members, {},
                    [](const auto& member) -> const std::string& { return member.first; });
  return Json::object_t(std::make_move_iterator(members.begin()),
                        std::make_move_iterator(members.end()));
}

// Null comes first because neither of its forms has a case in the switch. `depth` is handed on
// unchanged; TableToJson raises it.
Json ToJson(Stack stack, int index, int depth) {
  if (IsNull(stack.Raw(), index)) return nullptr;
  switch (stack.KindAt(index)) {
    case Kind::Boolean:
      return stack.GetBoolean(index);
    case Kind::Text:
      return stack.GetText(index);
    case Kind::Table:
      return TableToJson(stack, index, depth);
    case Kind::Number:
      // Integers are told apart first, since a double would round large ones: 9007199254740993
      // would become 9007199254740992.
      if (lua_isinteger(stack.Raw(), index)) return lua_tointeger(stack.Raw(), index);
      if (!std::isfinite(stack.GetNumber(index)))
        throw Error("JSON cannot hold {}", stack.GetNumber(index));
      return stack.GetNumber(index);
    default:
      throw Error("JSON cannot hold a {}", luaL_typename(stack.Raw(), index));
  }
}

void PushJson(Stack stack, const Json& json) {
  if (json.is_structured()) {
    stack.PushTable();
    int64_t position = 0;
    for (auto item = json.begin(); item != json.end(); ++item) {
      // The key goes on first and the value above it, as SetEntry needs them. The positions of [7,
      // 8] are 1 and 2.
      json.is_array() ? stack.PushInteger(++position) : stack.PushText(item.key());
      PushJson(stack, *item);
      stack.SetEntry();
    }
    if (json.is_array()) {
      // Every array is marked, not just an empty one, because a script may empty it later. After
      // the first time this call pushes the metatable already registered, so all arrays share it.
      luaL_newmetatable(stack.Raw(), arrayMark);
      lua_setmetatable(stack.Raw(), -2);
    }
  } else if (json.is_string()) {
    stack.PushText(json.get_ref<const std::string&>());
  } else if (json.is_boolean()) {
    stack.PushBoolean(json.get<bool>());
  } else if (json.is_number_integer() && !(json.is_number_unsigned() && json.get<int64_t>() < 0)) {
    stack.PushInteger(json.get<int64_t>());
  } else if (json.is_number()) {
    // Unsigned numbers above INT64_MAX also end here: 18446744073709551615 would read as -1 in an
    // int64_t, so it becomes a float of about 1.8e19.
    stack.PushNumber(json.get<double>());
  } else {
    lua_pushlightuserdata(stack.Raw(), nullptr);
  }
}

int Encode(lua_State* state) {
  // Fills a missing second argument with nil, so that index 2 is valid below.
  lua_settop(state, 2);
  const bool pretty =
      lua_istable(state, 2) && lua_getfield(state, 2, "pretty") && lua_toboolean(state, -1);
  return Protect(state, [&] {
    const Json json = ToJson(Stack(state), 1, 0);
    // The indented form replaces bytes that are not UTF-8 instead of throwing.
    Stack(state).PushText(pretty ? json.dump(4, ' ', false, Json::error_handler_t::replace)
                                 : WriteJson(json));
    return 1;
  });
}

// Malformed text gives nil and a message: it usually comes from outside, and is no bug of the
// script's.
int Decode(lua_State* state) {
  luaL_checkstring(state, 1);
  Stack stack(state);
  try {
    // Parsing is finished before anything is pushed, so malformed text leaves no half-built table
    // behind.
    PushJson(stack, ParseJson(stack.GetText(1)));
    return 1;
  } catch (const Error& failure) {
    stack.PushNil();
    stack.PushText(failure.what());
    return 2;
  }
}

}  // namespace

Json Convert<Json>::Get(Stack stack, int index) { return ToJson(stack, index, 0); }

void Convert<Json>::Push(Stack stack, const Json& value) { PushJson(stack, value); }

ModuleDescription DescribeJsonModule() {
  // Static, because the description returned holds only a span over it.
  static constexpr ModuleMember members[] = {
      {"encode(value, options?): string",
       "JSON text of a table, number, string, boolean or `null`; `{pretty = true}` indents it by "
       "four spaces. A table whose keys are 1 to n is an array (holes become nulls), any other an "
       "object with its keys sorted; an empty table is an object unless `decode` made it. Fails "
       "on a function, an infinite number, a key that is no string, or nesting deeper than 200."},
      {"decode(text): any",
       "The value, with arrays counted from 1 and integers kept as integers; "
       "JSON's null is `null`. Malformed text gives nil and the reason."},
      {"null", "Stands for JSON's null, which nil cannot do inside a table."},
  };
  return {"rapidjson", members};
}

int OpenJsonModule(lua_State* state) {
  constexpr luaL_Reg functions[] = {{"encode", Encode}, {"decode", Decode}, {}};
  luaL_newlib(state, functions);
  lua_pushlightuserdata(state, nullptr);
  lua_setfield(state, -2, "null");
  return 1;
}

}  // namespace tamrik::lua
