#pragma once

#include <algorithm>
#include <vector>

#include "platform/base/error.h"

namespace tamrik {

/// A growable array that keeps its storage when it is cleared, so that a list rebuilt in every
/// resize stops allocating once it is large enough. `data.size()` is the capacity; the first
/// `Count` elements are in use.
///
/// Indexing is bounded by the capacity, not by `Count`: callers keep the index below `Count`. An
/// index outside the storage is an error.
template <class T>
class SmallList {
 public:
  std::vector<T> data;
  int Count = 0;

  int Capacity() const { return static_cast<int>(data.size()); }

  /// The default value while there is no storage yet.
  T operator[](int index) const {
    if (data.empty()) return T();
    return data[Checked(index)];
  }
  void Set(int index, T value) { data[Checked(index)] = std::move(value); }

  /// To twice the capacity, and at least 64.
  void ResizeArray() { data.resize(std::max<size_t>(data.size() * 2, 64)); }

  void Clear() { Count = 0; }

  T First() const { return Count > 0 ? data[0] : T(); }
  T Last() const { return Count > 0 ? data[Count - 1] : T(); }

  void Add(T item) {
    if (Count == Capacity()) ResizeArray();
    data[Count++] = std::move(item);
  }
  void AddStart(T item) { Insert(std::move(item), 0); }

  void Insert(T item, int index) {
    if (Count == Capacity()) ResizeArray();
    if (index < 0 || index > Count) Checked(index, Count + 1);
    std::move_backward(data.begin() + index, data.begin() + Count, data.begin() + Count + 1);
    data[index] = std::move(item);
    ++Count;
  }

  T RemoveAt(int index) {
    if (Count == 0) return T();
    T taken = std::move(data[Checked(index, Count)]);
    std::move(data.begin() + index + 1, data.begin() + Count, data.begin() + index);
    data[--Count] = T();
    return taken;
  }
  T RemoveStart() { return RemoveAt(0); }
  T RemoveEnd() {
    if (Count == 0) return T();
    T taken = std::move(data[--Count]);
    data[Count] = T();
    return taken;
  }

  /// The first equal element, or the default value.
  T Remove(const T& item) {
    const int index = IndexOf(item);
    return index < 0 ? T() : RemoveAt(index);
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }

 private:
  int IndexOf(const T& item) const {
    for (int i = 0; i < Count; ++i) {
      if (data[i] == item) return i;
    }
    return -1;
  }

  size_t Checked(int index) const { return Checked(index, Capacity()); }
  static size_t Checked(int index, int bound) {
    if (index < 0 || index >= bound) {
      throw Error("index {} is outside the list's storage of {} entries", index, bound);
    }
    return static_cast<size_t>(index);
  }
};

}  // namespace tamrik
