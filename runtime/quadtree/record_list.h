#pragma once

#include <algorithm>

#include "platform/base/scope_exit.h"
#include "runtime/quadtree/obj_data.h"

namespace tamrik::quadtree {

/// Records in the order of their insertion, which may come and go during a pass over them.
class RecordList {
 public:
  using Record = std::shared_ptr<ObjData>;

  const std::vector<Record>& All() const { return _records; }

  /// The first of that id, or null.
  Record Find(int rid) const {
    const auto found = std::ranges::find(_records, rid, &ObjData::rid);
    return found == _records.end() ? nullptr : *found;
  }

  void Add(Record record) { _records.push_back(std::move(record)); }

  /// Does nothing if the record is not here.
  void Remove(const Record& record) {
    const size_t position = std::ranges::find(_records, record) - _records.begin();
    if (position == _records.size()) return;
    _records.erase(_records.begin() + position);
    for (size_t& next : _passes) next -= next > position;
  }

  void Clear() {
    _records.clear();
    std::ranges::fill(_passes, 0);
  }

  /// Reaches the records that `visit` adds, and skips none for those that it removes.
  template <class Visit>
  void ForEach(Visit visit) {
    const size_t pass = _passes.size();
    _passes.push_back(0);
    const ScopeExit finish([&] { _passes.pop_back(); });
    while (_passes[pass] < _records.size()) visit(Record(_records[_passes[pass]++]));
  }

 private:
  std::vector<Record> _records;
  std::vector<size_t> _passes;  ///< The next position of each running pass, the innermost last.
};

}  // namespace tamrik::quadtree
