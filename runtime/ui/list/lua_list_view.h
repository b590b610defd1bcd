#pragma once

#include "runtime/ui/list/list_adapter.h"

namespace tamrik {

/// The base of the list-adapter twins: an ordinary Lua-scripted component whose table must exist.
class LuaListViewBase : public LuaBehaviour {
 protected:
  const lua::Table& RequireTable() const {
    if (!LuaTable()) throw Error("the list adapter on {} has no script table", Owner().Name());
    return LuaTable();
  }
};

/// Drives a `ListView` from Lua: its table is the list's data source and hears its events.
class LuaListView final : public ListAdapter<LuaListViewBase> {};

/// A cell that is at the same time the data source of a list within it.
class LuaMasterCellView final : public ListAdapter<LuaCellView> {};

}  // namespace tamrik
