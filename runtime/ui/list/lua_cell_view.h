#pragma once

#include "runtime/ui/list/cell_view.h"

namespace tamrik {

/// A cell whose refresh is its table's "RefreshCellView".
class LuaCellView : public CellView {
 public:
  /// Also writes "cellIdentifier", "cellIndex", "dataIndex" and "active" into the table, once:
  /// the live values are the component's own, which the table reaches through "luaBehaviour".
  void Initialize(lua::Table metaTable) override;
  void Release() override;
  void RefreshCellView() override { CallWithTable(m_RefreshCellView); }

 protected:
  /// The table that initialisation must have; a component without one fails to initialise.
  const lua::Table& RequireTable() const;

  lua::Function m_RefreshCellView;
};

}  // namespace tamrik
