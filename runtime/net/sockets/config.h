#pragma once

#include <cstdint>
#include <string>

namespace tamrik {

/// What a socket is built from. All but the first two fields are for KCP only.
struct Config {
  /// A WebSocket URL, or "host:port" for KCP.
  std::string url;
  /// KCP over UDP instead of WebSocket.
  bool enableUdp = false;
  uint32_t conv = 123;
  /// The local UDP port; 0 takes any that is free.
  uint32_t port = 0;
  /// How long the server may stay silent.
  int timeoutSec = 60;
  /// Milliseconds.
  int kcpInterval = 10;
  /// In segments.
  int sndWnd = 256;
  int rcvWnd = 256;
};

}  // namespace tamrik
