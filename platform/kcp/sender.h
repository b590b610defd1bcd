#pragma once

#include <deque>
#include <functional>

#include "platform/kcp/congestion_window.h"
#include "platform/kcp/round_trip.h"
#include "platform/kcp/segment.h"
#include "platform/kcp/settings.h"

namespace tamrik::kcp {

/// The outgoing half of a conversation: cuts messages into segments and sends each until it is
/// acknowledged.
class Sender {
 public:
  /// Takes a segment whose conversation, window and next expected number are still to be set.
  using Emit = std::function<void(Segment)>;

  explicit Sender(const Settings& settings);

  void Queue(std::string_view message);

  /// Whether the segment confirms only what has been sent.
  bool IsPlausible(const Segment& segment) const;
  /// Takes in what the segments of one datagram say about ours.
  void Learn(const std::vector<Segment>& segments, uint32_t now);

  /// Emits what is due: a window probe, resends, and new segments as far as the windows allow.
  void Flush(uint32_t now, const Emit& emit);

  size_t Backlog() const { return _queued.size() + _inFlight.size(); }
  bool IsLinkDead() const { return _linkDead; }

 private:
  struct Outgoing {
    uint8_t fragmentsLeft;
    std::string bytes;
    bool acknowledged = false;
    int transmissions = 0;
    int skips = 0;
    int timeout = 0;
    uint32_t resendAt = 0;
  };

  void ProbeWindow(uint32_t now, const Emit& emit);
  void FillWindow();
  bool WasSkipped(const Outgoing& segment) const;
  int BackedOff(int timeout) const;

  Settings _settings;
  RoundTrip _roundTrip;
  CongestionWindow _congestion;
  /// Until the peer has told us: the smallest that is in use.
  size_t _peerWindow = 32;

  std::deque<Outgoing> _queued;
  /// Numbered consecutively from `_oldest`.
  std::deque<Outgoing> _inFlight;
  uint32_t _oldest = 0;

  /// 0 while the peer's window is open.
  int _probeWait = 0;
  uint32_t _probeAt = 0;
  bool _linkDead = false;
};

}  // namespace tamrik::kcp
