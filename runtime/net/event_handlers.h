#pragma once

#include <map>

#include "runtime/net/socket_event.h"

namespace tamrik {

/// A socket's handlers, one for each event name. Main thread only.
struct EventHandlers {
  static constexpr std::string_view everyTag = "*";

  /// The first handler of a name stays, for as long as it is set.
  void Register(std::string tag, SocketEventHandler handler) {
    SocketEventHandler& registered = byTag[std::move(tag)];
    if (!registered) registered = std::move(handler);
  }

  SocketEventHandler Find(std::string_view tag) const {
    const auto found = byTag.find(tag);
    return found == byTag.end() ? nullptr : found->second;
  }

  /// Names the event, and calls the handler of that name and then the one of every name.
  void Emit(const std::string& tag, const std::shared_ptr<SocketEvent>& event) const {
    if (event) event->Tag = tag;
    Find(tag)(event);
    if (tag != everyTag) Find(everyTag)(event);
  }

  std::map<std::string, SocketEventHandler, std::less<>> byTag;
};

}  // namespace tamrik
