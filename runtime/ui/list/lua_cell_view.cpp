/*
 * Ties a cell to its script table: initialising fills the table from the cell's fields and keeps
 * the table's refresh function, which releasing drops before the base releases its own part.
 */
#include "runtime/ui/list/lua_cell_view.h"

namespace tamrik {

void LuaCellView::Initialize(lua::Table metaTable) {
  CellView::Initialize(std::move(metaTable));
  // Only after the base has initialised, since RequireTable throws if the base holds no table.
  const lua::Table& table = RequireTable();
  table.Set("cellIdentifier", cellIdentifier);
  table.Set("cellIndex", cellIndex);
  table.Set("dataIndex", dataIndex);
  table.Set("active", active);
  m_RefreshCellView = table.GetFunction("RefreshCellView");
}

void LuaCellView::Release() {
  m_RefreshCellView = nullptr;
  CellView::Release();
}

const lua::Table& LuaCellView::RequireTable() const {
  if (!LuaTable()) throw Error("the cell view on {} has no script table", Owner().Name());
  return LuaTable();
}

}  // namespace tamrik
