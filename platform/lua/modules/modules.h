#pragma once

struct lua_State;

/// The openers of the built-in modules, for `State::AddModule`.
namespace tamrik::lua {

/// `rapidjson`: `encode(value [, {pretty = true}])`, `decode(text)`, `null`.
int OpenJsonModule(lua_State* state);

/// `pb`: `load(descriptorSet)`, `encode(type, table)`, `decode(type, bytes)`.
int OpenProtobufModule(lua_State* state);

}  // namespace tamrik::lua
