#pragma once

#include <functional>
#include <optional>

#include "platform/lua/value.h"

namespace tamrik::lua {

/// One Lua state, with the standard libraries and every type declared before it was made.
class State {
 public:
  /// Gives a module's chunk, or nothing; the name it leaves behind names the chunk.
  using Loader = std::function<std::optional<std::string>(std::string& name)>;
  using ModuleOpener = int (*)(lua_State*);

  State();
  State(const State&) = delete;
  /// With a call into the state still running, it closes once that call has returned.
  ~State();

  /// Fails, and changes nothing, while a call into the state is running.
  void Close();

  /// Makes every handle count as unset from now on, so that nothing calls into the state again.
  void Retire();

  /// Neither closed nor retired.
  bool IsUsable() const { return _link->usable; }

  /// Asked after the built-in modules. Scripts load no modules from the machine's own folders.
  void AddLoader(Loader loader);
  void AddModule(const char* name, ModuleOpener open);

  /// Runs a chunk and gives its first result. Throws a `ScriptError`.
  Value Run(std::string_view chunk, const std::string& name);

  Table Globals();
  Table NewTable();

  /// Frees what other threads have dropped. Once a frame.
  void Tick();

  void CollectGarbage();
  int64_t BytesInUse() const;

 private:
  std::shared_ptr<Link> _link;
};

}  // namespace tamrik::lua
