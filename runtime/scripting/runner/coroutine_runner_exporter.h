#pragma once

#include <string>
#include <vector>

#include "platform/engine/routines/waitable.h"
#include "platform/lua/type.h"

namespace tamrik {

/// Two lists for scripts to read. The binding layer needs neither: it turns a function into a
/// callback of any type.
struct CoroutineRunnerExporter {
  /// The waits that scripts can create.
  static inline std::vector<const lua::Type*> LuaCallableTypes{
      &lua::TypeOf<engine::WaitForSeconds>(), &lua::TypeOf<engine::WaitForEndOfFrame>(),
      &lua::TypeOf<engine::WaitForFixedUpdate>()};

  /// Kinds of callback, which have no class tables, by their signatures.
  static inline std::vector<std::string> LuaDelegateTypes{"Engine.Routine",
                                                          "function()",
                                                          "function(table)",
                                                          "function(Engine.Component)",
                                                          "function(number)",
                                                          "function(integer)",
                                                          "function(string)",
                                                          "function(any)",
                                                          "function(error)",
                                                          "function(Engine.Operation)",
                                                          "function(sender, eventArgs)",
                                                          "function(): any",
                                                          "function(): Engine.Vector3",
                                                          "function(): Engine.Color",
                                                          "function(Engine.Vector3)",
                                                          "function(Engine.Color)"};
};

}  // namespace tamrik
