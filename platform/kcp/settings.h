#pragma once

namespace tamrik::kcp {

/// The two ends of a conversation need not agree on any of these.
struct Settings {
  /// Resends sooner (after 30 ms at least, not 100) and backs off by half, not by doubling.
  bool noDelay = false;
  /// Milliseconds between flushes, kept within 10 to 5000.
  int interval = 100;
  /// Resends a segment at once when this many acknowledgements have skipped it; 0 never does.
  int fastResend = 0;
  bool congestionWindow = true;
  /// In segments, kept within 1 to 65535.
  int sendWindow = 32;
  int receiveWindow = 32;
};

}  // namespace tamrik::kcp
