#pragma once

#include "runtime/core/mono_singleton.h"
#include "runtime/net/sockets/socket.h"

namespace tamrik {

/// Pumps the current socket's events to its handlers, once a frame.
class MonoSocketManager final : public MonoSingleton<MonoSocketManager> {
  void Update() override { Socket::OnUpdate(); }
};

}  // namespace tamrik
