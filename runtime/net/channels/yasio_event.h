#pragma once

#include "runtime/net/channels/recycled_bytes.h"
#include "runtime/net/socket_event.h"

namespace tamrik {

/// An event of a channel socket: a socket event with the packet's command.
struct YasioEvent : SocketEvent {
  using SocketEvent::SocketEvent;
  /// Of its own, so that making one, as every message does, leaves the members to their
  /// initialisers instead of first zeroing the whole event.
  YasioEvent() {}
  /// The body's room is kept for the next message.
  ~YasioEvent() override {
    if (Data) RecycledBytes::Give(std::move(*Data));
  }

  int32_t cmd = 0;
};

/// Given a share of its own, which the last handler of an event takes over.
using YasioEventHandler = Callback<void(std::shared_ptr<YasioEvent>)>;

}  // namespace tamrik
