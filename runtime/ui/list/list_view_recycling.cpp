// Which cells are active: handing cells out, placing them in the container, recycling them, and
// the two padders that stand in for the cells that are not there.
#include <vector>

#include "platform/engine/scene/instantiate.h"
#include "runtime/ui/list/list_view.h"

namespace tamrik {

using canvas::Axis;

// Cells still in range stay as they are and only the edges change. With cells 3 to 6 active and a
// new range of 5 to 8, cells 3 and 4 are recycled and 7 and 8 are added behind. This relies on the
// active list being in cell order without gaps.
void ListView::ResetVisibleCellViews() {
  RequireAwake();
  const auto [start, end] = CalculateCurrentActiveCellRange();
  // A callback may reload or clear the list, which then shows its own range: this one stops.
  const int changes = ++_changes;
  std::vector<int32_t> kept;
  for (int i = 0; i < _activeCellViews.Count;) {
    const CellPointer cell = _activeCellViews[i];
    if (cell->cellIndex < start || cell->cellIndex > end) {
      // The index stays put here: RecycleCell removes the entry, so the next cell moves into its
      // place.
      RecycleCell(cell);
      if (_changes != changes) return;
    } else {
      kept.push_back(cell->cellIndex);
      ++i;
    }
  }
  const auto add = [&](int32_t c, ListPositionEnum where) {
    AddCellView(c, where);
    return _changes == changes;
  };
  if (kept.empty()) {
    for (int32_t c = start; c <= end; ++c) {
      if (!add(c, Last)) return;
    }
  } else if (end >= start) {
    // Downwards, because each cell goes in at the front: with 5 kept and a start of 3, adding 4
    // and then 3 leaves 3, 4, 5.
    for (int32_t c = end; c >= start; --c) {
      if (c < kept.front() && !add(c, First)) return;
    }
    for (int32_t c = start; c <= end; ++c) {
      if (c > kept.back() && !add(c, Last)) return;
    }
  }
  // Stored only once every cell is placed, and before SetPadders, which reads both.
  _activeCellViewsStartIndex = start;
  _activeCellViewsEndIndex = end;
  SetPadders();
}

void ListView::AddCellView(int32_t cellIndex, ListPositionEnum where) {
  const int32_t count = NumberOfCells();
  if (count == 0) return;
  const int changes = _changes;
  // A cell index past the number of cells wraps round: with 5 cells, cell 7 shows data index 2.
  const int32_t dataIndex = cellIndex % count;
  const CellPointer cell = _delegate->GetCellView(*this, dataIndex, cellIndex);
  if (!cell) {
    throw Error("the data source of the list view {} gave no cell for data index {}", Name(),
                dataIndex);
  }
  if (_changes != changes) {
    // The data source reloaded the list while it answered: the cell waits for another turn.
    if (!_recycledCellViews.Contains(cell) && !_activeCellViews.Contains(cell)) {
      cell->Owner().SetActive(false);
      _recycledCellViews.Add(cell);
    }
    return;
  }
  cell->cellIndex = cellIndex;
  cell->dataIndex = dataIndex;
  cell->active = true;

  engine::Transform& cellTransform = cell->GetTransform();
  cellTransform.SetParent(&_container->GetTransform(), false);
  cellTransform.SetLocalScale({1, 1, 1});
  const auto element = cell->Owner().GetOrAddComponent<canvas::LayoutElement>();
  // The size array holds the spacing in front of every cell but the first.
  const float extent = _cellViewSizeArray[cellIndex] - (cellIndex > 0 ? LayoutSpacing() : 0);
  // With a spacing of 10, an entry of 110 gives a cell of 100, while the first cell uses its entry
  // whole.
  SetMinimumExtent(*element, GetAxis(), extent);

  if (where == Last) {
    _activeCellViews.Add(cell);
    // The cell is already a child, so with two padders and three cells this is index 3, which
    // leaves the last padder behind it at 4.
    cellTransform.SetSiblingIndex(_container->GetTransform().ChildCount() - 2);
  } else {
    _activeCellViews.AddStart(cell);
    cellTransform.SetSiblingIndex(1);
  }
  cellViewVisibilityChanged(cell.get());
}

// The first event still finds the cell in the active list with its indices; the second comes when
// it is in the pool and they are reset. The cell stays a child of the container.
void ListView::RecycleCell(const CellPointer& cell) {
  cellViewWillRecycle(cell.get());
  _activeCellViews.Remove(cell);
  _recycledCellViews.Add(cell);
  cell->Owner().SetActive(false);
  cell->active = false;
  cell->cellIndex = 0;
  cell->dataIndex = 0;
  cellViewVisibilityChanged(cell.get());
}

void ListView::RecycleAllCells() {
  // Tells a ResetVisibleCellViews that is under way to stop adding cells for its old range.
  ++_changes;
  while (_activeCellViews.Count > 0) RecycleCell(_activeCellViews[0]);
  _activeCellViewsStartIndex = 0;
  _activeCellViewsEndIndex = 0;
}

void ListView::SetPadders() {
  if (NumberOfCells() == 0) return;
  const int32_t start = _activeCellViewsStartIndex, end = _activeCellViewsEndIndex;
  // An offset is the far edge of its cell. Sizes of 100, 110 and 110 give offsets of 100, 210 and
  // 320, so a range of cell 1 alone leaves 100 before it and 110 after.
  const float before = _cellViewOffsetArray[start] - _cellViewSizeArray[start];
  const float after = _cellViewOffsetArray.Last() - _cellViewOffsetArray[end];
  SetMinimumExtent(*_firstPadder, GetAxis(), before);
  SetMinimumExtent(*_lastPadder, GetAxis(), after);
  _firstPadder->Owner().SetActive(before > 0);
  _lastPadder->Owner().SetActive(after > 0);
}

void ListView::SetMinimumExtent(canvas::LayoutElement& element, Axis axis, float extent) {
  (axis == canvas::Horizontal ? element.minWidth : element.minHeight) = extent;
}

// Reuses the longest recycled cell that has the template's identifier, and copies the template
// only if there is none. The cell returned is in neither list until AddCellView places it.
std::shared_ptr<CellView> ListView::GetCellView(engine::SceneObject& cellPrefab) {
  RequireAwake();
  const auto prefabCell = cellPrefab.GetComponent<CellView>();
  // Refused before a copy is made, which would be left behind.
  if (!prefabCell) throw Error("the cell template {} has no cell view", cellPrefab.Name());
  for (int i = 0; i < _recycledCellViews.Count; ++i) {
    if (_recycledCellViews[i]->cellIdentifier != prefabCell->cellIdentifier) continue;
    const CellPointer cell = _recycledCellViews.RemoveAt(i);
    cell->Owner().SetActive(true);
    cellViewReused(this, cell.get());
    return cell;
  }
  const auto copy = engine::Instantiate(cellPrefab);
  const auto cell = copy->GetComponent<CellView>();
  copy->GetTransform().SetParent(&_container->GetTransform(), true);
  copy->GetTransform().SetLocalPosition({});
  copy->GetTransform().SetLocalRotation(noRotation);
  cellViewInstantiated(this, cell.get());
  return cell;
}

// When indices wrap, two active cells can show the same data, and the one nearer the start is
// returned. Null means that no active cell shows it.
CellView* ListView::GetCellViewAtDataIndex(int32_t dataIndex) const {
  for (int i = 0; i < _activeCellViews.Count; ++i) {
    if (_activeCellViews[i]->dataIndex == dataIndex) return _activeCellViews[i].get();
  }
  return nullptr;
}

void ListView::ClearAll() {
  ClearActive();
  ClearRecycled();
}

void ListView::ClearActive() {
  ++_changes;
  // Emptied first: destroying a cell runs its script, which may ask the list about its cells.
  const SmallList<CellPointer> cleared = std::exchange(_activeCellViews, {});
  for (int i = 0; i < cleared.Count; ++i) cleared[i]->Owner().DestroyNow();
}

void ListView::ClearRecycled() {
  ++_changes;
  const SmallList<CellPointer> cleared = std::exchange(_recycledCellViews, {});
  for (int i = 0; i < cleared.Count; ++i) cleared[i]->Owner().DestroyNow();
}

}  // namespace tamrik
