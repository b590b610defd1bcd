#pragma once

#include "runtime/scripting/component/lua_behaviour.h"

namespace tamrik {

class ListView;

/// A cell of a `ListView`, made from a template and reused for any data index while it is active.
class CellView : public LuaBehaviour {
 public:
  /// Set on the template: a recycled cell is handed out only for a template with the same one.
  std::string cellIdentifier;
  int32_t cellIndex = 0;
  int32_t dataIndex = 0;
  bool active = false;  ///< while a list shows it

  virtual void RefreshCellView() {}
};

/// What a `ListView` shows: how many cells, how long each is along the list's axis, and the cells.
class IListViewDelegate {
 public:
  virtual int32_t GetNumberOfCells(ListView& scroller) = 0;
  virtual float GetCellViewSize(ListView& scroller, int32_t dataIndex) = 0;
  /// Normally one that `ListView::GetCellView` hands out. Null fails the cell's placement.
  virtual std::shared_ptr<CellView> GetCellView(ListView& scroller, int32_t dataIndex,
                                                int32_t cellIndex) = 0;

 protected:
  ~IListViewDelegate() = default;
};

}  // namespace tamrik
