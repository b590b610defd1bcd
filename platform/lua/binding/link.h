#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <lua.h>

#include "platform/lua/binding/blocks.h"

namespace tamrik::lua {

struct ShareGroup;

/// What a state shares with the handles into it, which may outlive it.
struct Link : std::enable_shared_from_this<Link> {
  /// The registry references that one state keeps for a declared type; 0 until first needed.
  struct TypeTables {
    int classTable = 0;
    int staticMembers = 0;
    int metatable = 0;
    int groupedMetatable = 0;  ///< The same without a finaliser, for boxes with a group.
    int ownMethods = 0;        ///< The metatable of an instance's table of its own methods.
    /// Weak: address to the Lua value that stands for it, or, for a `Boxed` type, the place
    /// that the instance keeps to that value.
    int instances = 0;
    int places = 0;  ///< Of a `Boxed` type: how many places have been handed out.
    std::vector<int> freePlaces;
  };

  /// Every thread of the state keeps it in its extra space.
  static Link& Of(lua_State* thread) { return **static_cast<Link**>(lua_getextraspace(thread)); }

  /// Frees a registry reference now, or in the next tick if this is not the main thread.
  void Release(int reference);
  void ReleaseDropped();
  void Close();

  /// The state's memory; it outlives the state, which the link closes.
  Blocks blocks;
  lua_State* main = nullptr;
  std::atomic<bool> usable = true;  ///< Handles count as unset once this is false.
  int calls = 0;                    ///< Calls from native code that have not returned.
  bool closeWhenIdle = false;

  std::vector<TypeTables> types;  ///< By `Type::index`.
  /// The group that takes the shares of new boxes, and its registry reference.
  ShareGroup* shareGroup = nullptr;
  int shareGroupReference = 0;
  /// What groups let go of as the state closes, until it has closed.
  std::vector<std::shared_ptr<void>> sharesAfterClose;
  int typeOfClassTable = 0;

  /// A script's failure on its way through native code back into Lua keeps its first traceback.
  std::string passingMessage;
  std::string passingTrace;

 private:
  std::mutex _droppedMutex;
  std::vector<int> _dropped;
};

/// One registry reference, freed with the last handle that shares it.
struct Slot {
  Slot(std::shared_ptr<Link> owner, int registryReference, const void* address)
      : link(std::move(owner)), reference(registryReference), identity(address) {}
  Slot(const Slot&) = delete;
  ~Slot() { link->Release(reference); }

  std::shared_ptr<Link> link;
  int reference;
  const void* identity;  ///< The address of a table, function or instance; otherwise null.
};

}  // namespace tamrik::lua
