#pragma once

#include "runtime/net/socket_event.h"

namespace tamrik {

/// An event of a channel socket: a socket event with the packet's command.
struct YasioEvent : SocketEvent {
  using SocketEvent::SocketEvent;

  int32_t cmd = 0;
};

using YasioEventHandler = Callback<void(std::shared_ptr<YasioEvent>)>;

}  // namespace tamrik
