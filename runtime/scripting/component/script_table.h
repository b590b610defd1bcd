#pragma once

#include <array>
#include <span>

#include "platform/engine/assets/asset_reference.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/lua/convert.h"

namespace tamrik {

/// A Lua table that drives a component, and the functions found in it under the component's keys.
class ScriptTable {
 public:
  /// The table whose functions hear the events.
  const lua::Table& LuaTable() const { return _luaTable; }
  /// Keeps the functions found in the old table.
  void SetLuaTable(lua::Table table);

 protected:
  /// Runs the script, if it is loaded already, and keeps its result if that is a table.
  void RunScript();

  void WriteSelfKeys(engine::Component& self, const char* selfKey) const;
  void ClearSelfKeys(const char* selfKey) const;

  /// Keeps the functions that the table now has under these keys.
  void FindFunctions(std::span<const char* const> keys);

  /// By its key's position; unset if the table had none.
  const lua::Function& FunctionAt(size_t key) const {
    for (const Found& found : std::span(_firstFunctions).first(_firstCount)) {
      if (found.key == key) return found.function;
    }
    for (const Found& found : _moreFunctions) {
      if (found.key == key) return found.function;
    }
    return none;
  }

  void DropHandles();

  /// Passes the table and nil, without reading this component, while nothing changes: see
  /// `engine::DirectUpdate`.
  engine::DirectUpdate DirectUpdateWith(const lua::Function& function) const;

  /// Lets go of a handle of the derived class's own, if it is set.
  static void SafeRelease(lua::Function& function) { function = nullptr; }
  static void SafeRelease(lua::Table& table) { table = nullptr; }

  /// Passes the table and then `args`. An unset function is skipped.
  template <class... Args>
  void CallWithTable(const lua::Function& function, Args&&... args) const {
    if (!function) return;
    try {
      function.Invoke(_luaTable, std::forward<Args>(args)...);
    } catch (const lua::ScriptError& failure) {
      throw Located(failure);
    }
  }

 private:
  struct Found {
    lua::Function function;
    size_t key;
  };

  static inline const lua::Function none;

  /// A component's chunk has no name, so its errors would not tell the file.
  lua::ScriptError Located(const lua::ScriptError& failure) const;
  void DropFunctions();
  /// Gives the failure being handled the script's name, if it is a script's.
  static void LocateFailure(const void* owner);

  lua::Table _luaTable;

  // Only those there are. Most tables have two or three, which are kept in the component itself.
  static constexpr size_t inlineFunctions = 3;
  uint32_t _firstCount = 0;
  std::array<Found, inlineFunctions> _firstFunctions;
  std::vector<Found> _moreFunctions;

 public:
  engine::AssetReference luaScript;
};

}  // namespace tamrik
