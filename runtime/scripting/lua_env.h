#pragma once

#include "runtime/scripting/kelto_env.h"

namespace tamrik {

/// The Lua state as scripts see it. It holds nothing, since a state that held a share in itself
/// could never be dropped.
struct LuaEnv {
  /// Null while there is no state.
  static std::shared_ptr<LuaEnv> Current() {
    static const auto view = std::make_shared<LuaEnv>();
    return KeltoEnv::GetLuaEnv() ? view : nullptr;
  }

  lua::Value DoString(const std::string& chunk, const std::string& chunkName) const {
    return State().Run(chunk, chunkName);
  }
  void FullGc() const { State().CollectGarbage(); }
  int64_t BytesInUse() const { return State().BytesInUse(); }

 private:
  static lua::State& State() {
    if (lua::State* state = KeltoEnv::GetLuaEnv()) return *state;
    throw Error("the Lua state is closed");
  }
};

}  // namespace tamrik
