/*
 * Moves each segment from `_queued` to `_inFlight` when the windows allow, and drops it once it
 * and all before it are confirmed. `Learn` records what the peer has confirmed and `Flush` acts on
 * it, so a lost segment is resent only at a flush. A segment's number is not stored: it is
 * `_oldest` plus its index in `_inFlight`.
 */
#include "platform/kcp/sender.h"

namespace tamrik::kcp {
namespace {

constexpr int firstProbeWait = 7'000;
constexpr int maxProbeWait = 120'000;
/// Beyond this many transmissions only the time-out resends a segment.
constexpr int maxFastTransmissions = 5;
constexpr int deadLinkTransmissions = 20;

}  // namespace

Sender::Sender(const Settings& settings)
    : _settings(settings), _roundTrip(settings.noDelay ? 30 : 100, settings.interval) {}

void Sender::Queue(std::string_view message) {
  // 3000 bytes make three segments of 1376, 1376 and 248, counting down 2, 1, 0. An empty message
  // still takes one segment, or the peer would never see it. The count must not exceed 255 to fit
  // its byte.
  const size_t count =
      std::max<size_t>((message.size() + maxPayloadBytes - 1) / maxPayloadBytes, 1);
  for (size_t i = 0; i < count; ++i) {
    _queued.push_back({static_cast<uint8_t>(count - 1 - i),
                       std::string(message.substr(i * maxPayloadBytes, maxPayloadBytes))});
  }
}

bool Sender::IsPlausible(const Segment& segment) const {
  // `Learn` erases as many segments as are confirmed, so a higher number would take it past the
  // end. An old, lower number gives a negative distance and passes.
  return Distance(_oldest, segment.nextExpected) <= std::ssize(_inFlight);
}

void Sender::Learn(const std::vector<Segment>& segments, uint32_t now) {
  // Both count from `_oldest`.
  ptrdiff_t confirmed = 0;
  ptrdiff_t newestAcknowledged = 0;
  for (const Segment& segment : segments) {
    _peerWindow = segment.window;
    confirmed = std::max<ptrdiff_t>(confirmed, Distance(_oldest, segment.nextExpected));
    if (segment.command != Command::Acknowledge) continue;

    // The echoed timestamp is that of the transmission being answered, so resent segments can be
    // measured too.
    if (const int sample = Distance(segment.timestamp, now); sample >= 0)
      _roundTrip.Measure(sample);
    const ptrdiff_t index = Distance(_oldest, segment.sequence);
    // Either confirmed earlier and erased, or never sent.
    if (index < 0 || index >= std::ssize(_inFlight)) continue;
    _inFlight[index].acknowledged = true;
    newestAcknowledged = std::max(newestAcknowledged, index);
  }
  // Adds one skip per datagram at most, however many acknowledgements it carries.
  for (ptrdiff_t i = confirmed; i < newestAcknowledged; ++i) ++_inFlight[i].skips;

  while (confirmed < std::ssize(_inFlight) && _inFlight[confirmed].acknowledged) ++confirmed;
  if (confirmed == 0) return;
  _inFlight.erase(_inFlight.begin(), _inFlight.begin() + confirmed);
  // Must advance by just as many as were erased, or all later numbers would be wrong.
  _oldest += static_cast<uint32_t>(confirmed);
  _congestion.OnProgress(_peerWindow);
}

void Sender::Flush(uint32_t now, const Emit& emit) {
  ProbeWindow(now, emit);
  FillWindow();

  bool timedOut = false;
  bool skipped = false;
  uint32_t next = _oldest;
  for (Outgoing& segment : _inFlight) {
    const uint32_t sequence = next++;
    if (segment.acknowledged) continue;
    if (segment.transmissions == 0) {
      // A first transmission takes the current estimate; a skipped segment keeps its time-out, and
      // only an expired one backs off.
      segment.timeout = _roundTrip.Timeout();
    } else if (Distance(segment.resendAt, now) >= 0) {
      segment.timeout = BackedOff(segment.timeout);
      timedOut = true;
    } else if (WasSkipped(segment)) {
      skipped = true;
    } else {
      continue;
    }
    segment.skips = 0;
    segment.resendAt = now + segment.timeout;
    // Nothing clears this flag again, even if the segment is acknowledged later.
    if (++segment.transmissions >= deadLinkTransmissions) _linkDead = true;
    emit({.command = Command::Push,
          .fragmentsLeft = segment.fragmentsLeft,
          .timestamp = now,
          .sequence = sequence,
          .payload = segment.bytes});
  }
  if (skipped) _congestion.OnFastResend(_inFlight.size(), _settings.fastResend);
  // Comes last so that a time-out wins. With 20 in flight and `fastResend` 2, the skip gives a
  // threshold of 10 and a size of 12; a time-out as well then gives 6 and 1.
  if (timedOut) _congestion.OnTimeout();
}

// The peer announces that its window has opened again, but that datagram may be lost.
void Sender::ProbeWindow(uint32_t now, const Emit& emit) {
  if (_peerWindow > 0) {
    _probeWait = 0;
    return;
  }
  if (_probeWait > 0) {
    if (Distance(_probeAt, now) < 0) return;
    emit({.command = Command::AskWindow});
  }
  // The first pass only starts the wait, at 7000. Each probe then lengthens it by half, to 10500,
  // 15750 and so on up to the limit.
  _probeWait = std::clamp(_probeWait + _probeWait / 2, firstProbeWait, maxProbeWait);
  _probeAt = now + _probeWait;
}

void Sender::FillWindow() {
  size_t window = std::min<size_t>(_settings.sendWindow, _peerWindow);
  if (_settings.congestionWindow) window = std::min(window, _congestion.Size());
  // Segments acknowledged out of order still take up room here until those before them are
  // confirmed.
  while (!_queued.empty() && _inFlight.size() < window) {
    _inFlight.push_back(std::move(_queued.front()));
    _queued.pop_front();
  }
}

bool Sender::WasSkipped(const Outgoing& segment) const {
  return _settings.fastResend > 0 && segment.skips >= _settings.fastResend &&
         segment.transmissions <= maxFastTransmissions;
}

int Sender::BackedOff(int timeout) const {
  // From 200, `noDelay` gives 300; otherwise the result is 400, or 450 if the current estimate is
  // 250.
  const int step = _settings.noDelay ? timeout / 2 : std::max(timeout, _roundTrip.Timeout());
  return std::min(timeout + step, RoundTrip::maxTimeout);
}

}  // namespace tamrik::kcp
