/*
 * Frees the registry references of handles and closes the state, queueing references that cannot
 * be freed at once.
 */
#include "platform/lua/binding/link.h"

#include <utility>

#include <lauxlib.h>
#include <lua.h>

#include "platform/base/main_thread.h"

namespace tamrik::lua {

void Link::Release(int reference) {
  if (!usable) return;
  // `luaL_unref` needs a free stack slot to work with.
  if (main_thread::IsCurrent() && lua_checkstack(main, 1)) {
    luaL_unref(main, LUA_REGISTRYINDEX, reference);
  } else {
    std::scoped_lock lock(_droppedMutex);
    _dropped.push_back(reference);
  }
}

void Link::ReleaseDropped() {
  std::unique_lock lock(_droppedMutex);
  const std::vector<int> dropped = std::exchange(_dropped, {});
  // `Release` may queue a reference again and lock this mutex itself, so it must be unlocked
  // first.
  lock.unlock();
  for (const int reference : dropped) Release(reference);
}

void Link::Close() {
  if (!main) return;
  const auto keepAlive = shared_from_this();  // Finalizers drop handles, perhaps the last ones.
  // Cleared before `lua_close`, so that handles dropped by finalizers return from `Release`
  // without touching the closing state.
  usable = false;
  closeWhenIdle = false;
  lua_close(std::exchange(main, nullptr));
  sharesAfterClose.clear();
}

}  // namespace tamrik::lua
