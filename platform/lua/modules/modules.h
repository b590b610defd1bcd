#pragma once

#include <span>
#include <string_view>

struct lua_State;

/// The openers of the built-in modules, for `State::AddModule`.
namespace tamrik::lua {

/// `rapidjson`: `encode(value [, {pretty = true}])`, `decode(text)`, `null`.
int OpenJsonModule(lua_State* state);

/// `pb`: `load(descriptorSet)`, `encode(type, table)`, `decode(type, bytes)`.
int OpenProtobufModule(lua_State* state);

/// A member of a built-in module as the reference shows it.
struct ModuleMember {
  std::string_view signature;
  std::string_view description;
};

struct ModuleDescription {
  std::string_view name;
  std::span<const ModuleMember> members;
};

/// `rapidjson` and `pb`, each beside its opener.
ModuleDescription DescribeJsonModule();
ModuleDescription DescribeProtobufModule();

}  // namespace tamrik::lua
