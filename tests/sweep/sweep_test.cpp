#include <algorithm>

#include <gtest/gtest.h>

#include "platform/lua/type.h"
#include "runtime/host/declare_types.h"
#include "tests/game/lua_game.h"

namespace tamrik::test {
namespace {

using lua::Member;
using Role = Member::Role;

// Calls every member it is given with arguments that are wrong in every way a script can get them
// wrong. Each call is protected: an error is the right answer, and only a crash fails the sweep.
constexpr const char* sweeper = R"(
  local dead = Engine.SceneObject("dead")
  Engine.Destroy(dead)
  local address = "127.0.0.1" -- A text that leads nowhere but here, as a host, URL or file name.
  local bad = {
    {}, {nil}, {nil, nil, nil, nil}, {address}, {address, address, address}, {{}}, {{1, {}}}, {true},
    {1e308}, {-1e308}, {0 / 0}, {math.maxinteger}, {math.mininteger}, {-1}, {-1, -1, -1, -1},
    {1e308, 1e308, 1e308, 1e308}, {0, 0, 0, 0}, {dead}, {dead, dead, dead}, {print}, {address, -1, print},
  }
  local values = {nil, address, {}, true, 1e308, -1e308, 0 / 0, math.mininteger, -1, dead, print}

  local function instances(class)
    local made = {}
    for arity = 0, 4 do
      if #made == 0 then pcall(function() made[#made + 1] = class(table.unpack({0, 0, 0, 0}, 1, arity)) end) end
    end
    pcall(function() made[#made + 1] = Engine.SceneObject("sweep"):AddComponent(class) end)
    pcall(function() made[#made + 1] = class.Instance end)
    local destroyed = {}
    for _, instance in ipairs(made) do
      pcall(function()
        local copy = Engine.SceneObject("doomed"):AddComponent(class)
        Engine.Destroy(copy.gameObject)
        destroyed[#destroyed + 1] = copy
      end)
    end
    return made, destroyed
  end

  local function each(instances, f) for _, instance in ipairs(instances) do f(instance) end end

  function sweep(className, members)
    local class = load("return " .. className)()
    local made, destroyed = instances(class)
    local all = {table.unpack(made)}
    for _, d in ipairs(destroyed) do all[#all + 1] = d end
    for _, member in ipairs(members) do
      local name, role = member[1], member[2]
      for _, arguments in ipairs(bad) do
        if role == "function" then
          pcall(class[name], table.unpack(arguments))
        elseif role == "constructor" then
          pcall(class, table.unpack(arguments))
        elseif role == "method" then
          each(all, function(instance)
            pcall(function() return instance[name](instance, table.unpack(arguments)) end)
          end)
          pcall(function() return made[1][name](table.unpack(arguments)) end)
        end
      end
      if role == "property" then
        each(all, function(instance)
          pcall(function() return instance[name] end)
          for _, value in pairs(values) do pcall(function() instance[name] = value end) end
        end)
      elseif role == "static" then
        pcall(function() return class[name] end)
        for _, value in pairs(values) do pcall(function() class[name] = value end) end
      end
    end
  end)";

// Members that are meant to end the process, or that hand a script raw memory.
bool IsExempt(const std::string& fullName) {
  return fullName == "TamrikFramework.Platform.Test.TestCrash";
}

std::string RoleName(Role role) {
  switch (role) {
    case Role::Method:
      return "method";
    case Role::Function:
      return "function";
    case Role::Constructor:
      return "constructor";
    case Role::Property:
      return "property";
    case Role::StaticProperty:
      return "static";
    case Role::Operator:
      return "operator";
  }
  return "";
}

// The type's own members and those of its bases, for a member may work on a base and not here.
void AddMembers(const lua::Type& type, std::string& table) {
  for (const lua::Type::Relation& base : type.bases) AddMembers(*base.other, table);
  for (const Member& member : type.members) {
    if (member.role == Role::Operator || IsExempt(type.name + "." + member.name)) continue;
    table += fmt::format("{{'{}', '{}'}}, ", member.name, RoleName(member.role));
  }
}

std::string MemberTable(const lua::Type& type) {
  std::string table = "{";
  AddMembers(type, table);
  return table + "}";
}

class Sweep : public testing::TestWithParam<const lua::Type*> {
 protected:
  // Whatever a member writes lands in a folder of the test's own.
  Sweep() : _was(std::filesystem::current_path()) { std::filesystem::current_path(_folder.Path()); }
  ~Sweep() override { std::filesystem::current_path(_was); }

 private:
  std::filesystem::path _was;
  TemporaryFolder _folder;
};

TEST_P(Sweep, BadArgumentsAndDestroyedObjectsAreLuaErrors) {
  const lua::Type& type = *GetParam();
  LuaGame game;
  game.Run(sweeper);
  game.Run(fmt::format("sweep('{}', {})", type.name, MemberTable(type)));
  game.Frames(5);
  game.TakeErrors();
}

std::vector<const lua::Type*> SweptTypes() {
  DeclareAllTypes();
  std::vector<const lua::Type*> swept;
  for (const lua::Type* type : lua::Type::AllDeclared()) {
    if (!type->isEnumeration && !type->members.empty()) swept.push_back(type);
  }
  return swept;
}

std::string NameOf(const testing::TestParamInfo<const lua::Type*>& info) {
  std::string name = info.param->name;
  std::ranges::replace(name, '.', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Declared, Sweep, testing::ValuesIn(SweptTypes()), NameOf);

}  // namespace
}  // namespace tamrik::test
