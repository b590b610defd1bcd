#pragma once

#include <span>

#include "platform/engine/assets/asset_reference.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/lua/convert.h"

namespace tamrik {

/// A Lua table that drives a component, and the functions found in it under the component's keys.
class ScriptTable {
 public:
  engine::AssetReference luaScript;
  lua::Table luaTable;

 protected:
  /// Runs the script, if it is loaded already, and keeps its result if that is a table.
  void RunScript();

  void WriteSelfKeys(engine::Component& self, const char* selfKey) const;
  void ClearSelfKeys(const char* selfKey) const;

  /// Keeps the functions that the table now has under these keys.
  void FindFunctions(std::span<const char* const> keys);

  /// By its key's position; unset if the table had none.
  const lua::Function& FunctionAt(size_t key) const {
    for (const Found& found : _functions) {
      if (found.key == key) return found.function;
    }
    return none;
  }

  void DropHandles();

  /// Passes the table and then `args`. An unset function is skipped.
  template <class... Args>
  void CallWithTable(const lua::Function& function, Args&&... args) const {
    if (!function) return;
    try {
      function.Invoke(luaTable, std::forward<Args>(args)...);
    } catch (const lua::ScriptError& failure) {
      throw Located(failure);
    }
  }

 private:
  struct Found {
    size_t key;
    lua::Function function;
  };

  static inline const lua::Function none;

  /// A component's chunk has no name, so its errors would not tell the file.
  lua::ScriptError Located(const lua::ScriptError& failure) const;

  std::vector<Found> _functions;  ///< Only those there are: most tables have two or three.
};

}  // namespace tamrik
