#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/base/callback.h"

namespace tamrik {

/// A list of callbacks that are raised together, in the order they were added. Main thread only.
template <class... Args>
class Event {
 public:
  using Listener = Callback<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void Add(Listener listener) {
    if (!listener) return;
    Change([&](List& list) { list.push_back(std::move(listener)); });
  }

  /// Removes the last added listener that is equal to this one.
  void Remove(const Listener& listener) {
    Change([&](List& list) {
      const auto found = std::find(list.rbegin(), list.rend(), listener);
      if (found != list.rend()) list.erase(std::next(found).base());
    });
  }

  void Clear() { _listeners.reset(); }

  /// Whether anyone listens.
  explicit operator bool() const {
    return _listeners && std::any_of(_listeners->begin(), _listeners->end(),
                                     [](const Listener& listener) { return bool(listener); });
  }

  /// Raises the listeners there are now; changes they make hold from the next time. A listener's
  /// failure reaches the caller.
  void operator()(Args... args) const {
    if (const auto listeners = _listeners) {
      for (const Listener& listener : *listeners) listener(args...);
    }
  }

 private:
  using List = std::vector<Listener>;

  // The list is replaced, never edited, so that raising needs no copy.
  template <class Edit>
  void Change(Edit edit) {
    List list = _listeners ? *_listeners : List();
    std::erase_if(list, [](const Listener& listener) { return !listener; });
    edit(list);
    _listeners = std::make_shared<const List>(std::move(list));
  }

  std::shared_ptr<const List> _listeners;
};

}  // namespace tamrik
