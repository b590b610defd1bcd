#pragma once

#include "platform/base/event.h"
#include "platform/lua/convert.h"

namespace tamrik::lua {

/// What a script gets for an event member: something to call `:Add` and `:Remove` on.
class EventAccess {
 public:
  /// `owner` keeps the event; null for a static one.
  template <class... Args>
  EventAccess(Event<Args...>& event, std::shared_ptr<void> owner)
      : _event(owner, &event), _change(&Change<Args...>) {}

  void Add(const Function& listener) const { _change(_event.get(), listener, true); }
  void Remove(const Function& listener) const { _change(_event.get(), listener, false); }

 private:
  template <class... Args>
  static void Change(void* address, const Function& function, bool add) {
    auto& event = *static_cast<Event<Args...>*>(address);
    const auto listener = Convert<Callback<void(Args...)>>::From(function);
    add ? event.Add(listener) : event.Remove(listener);
  }

  std::shared_ptr<void> _event;
  void (*_change)(void* event, const Function&, bool add);
};

template <class... Args>
struct Convert<Event<Args...>> {
  static std::string Name() { return "event(" + JoinNames<Args...>() + ")"; }
};

template <class T>
inline constexpr bool isEvent = false;
template <class... Args>
inline constexpr bool isEvent<Event<Args...>> = true;

}  // namespace tamrik::lua
