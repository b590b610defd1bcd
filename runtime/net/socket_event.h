#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/callback.h"
#include "platform/lua/boxed.h"

namespace tamrik {

/// What every network handler receives: one for each message, so it keeps the place of its box.
struct SocketEvent : lua::Boxed {
  SocketEvent() = default;
  explicit SocketEvent(std::optional<std::string> msg) : Msg(std::move(msg)) {}
  virtual ~SocketEvent() = default;

  /// Carried for scripts; nothing here sets or raises it.
  Action callback;
  /// The event's name.
  std::optional<std::string> Tag;
  std::optional<std::string> Msg;
  /// The bytes of a message.
  std::optional<std::string> Data;
};

using SocketEventHandler = Callback<void(std::shared_ptr<SocketEvent>)>;

}  // namespace tamrik
