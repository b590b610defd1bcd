/*
 * Joins the sender and receiver of one conversation. `Input` gives arriving segments to both and
 * only notes the answers they call for; nothing leaves until a flush, which packs
 * acknowledgements, then a window notice, then the sender's segments into shared datagrams.
 */
#include "platform/kcp/engine.h"

#include <algorithm>
#include <utility>

namespace tamrik::kcp {
namespace {

Settings WithinLimits(Settings settings) {
  settings.interval = std::clamp(settings.interval, 10, 5000);
  settings.sendWindow = std::clamp(settings.sendWindow, 1, 65535);
  // The free part of this window is announced in a 16-bit field, so 65535 is the most that fits.
  settings.receiveWindow = std::clamp(settings.receiveWindow, 1, 65535);
  return settings;
}

}  // namespace

Engine::Engine(uint32_t conversation, Output output, Settings settings)
    : _conversation(conversation),
      _output(std::move(output)),
      _settings(WithinLimits(settings)),
      _sender(_settings),
      _receiver(_settings.receiveWindow) {}

bool Engine::Send(std::string_view message) {
  if (message.size() > maxMessageBytes) return false;
  _sender.Queue(message);
  return true;
}

bool Engine::Input(std::string_view datagram, uint32_t now) {
  const auto segments = ParseDatagram(datagram);
  const auto isOurs = [this](const Segment& segment) {
    return segment.conversation == _conversation && _sender.IsPlausible(segment);
  };
  // Every segment is checked before the first takes effect, as `Learn` and `Accept` cannot be
  // undone.
  if (!segments || !std::ranges::all_of(*segments, isOurs)) return false;

  _sender.Learn(*segments, now);
  for (const Segment& segment : *segments) {
    if (segment.command == Command::AskWindow) _tellWindow = true;
    // A repeated segment is accepted too, and so acknowledged again: the earlier acknowledgement
    // may have been lost.
    if (segment.command == Command::Push && _receiver.Accept(segment)) {
      _acknowledgements.push_back({.command = Command::Acknowledge,
                                   .timestamp = segment.timestamp,
                                   .sequence = segment.sequence});
    }
  }
  return true;
}

std::optional<std::string> Engine::Receive() {
  const bool wasFull = _receiver.FreeWindow() == 0;
  auto message = _receiver.TakeMessage();
  // A peer that was told of a window of 0 sends nothing new, so it must hear that there is room
  // again.
  if (wasFull && _receiver.FreeWindow() > 0) _tellWindow = true;
  return message;
}

void Engine::Update(uint32_t now) {
  if (NextUpdate(now) != now) return;
  // Keeps the beat after a slightly late call, but does not catch up on missed ones.
  const bool onBeat = _flushAt && now - *_flushAt < static_cast<uint32_t>(_settings.interval);
  // With an interval of 100 and a flush due at 1000, a call at 1030 makes the next one due at
  // 1100, but a call at 1250 makes it 1350.
  _flushAt = (onBeat ? *_flushAt : now) + _settings.interval;
  Flush(now);
}

uint32_t Engine::NextUpdate(uint32_t now) const {
  const int32_t wait = _flushAt ? Distance(now, *_flushAt) : 0;
  // A wait of more than one interval means that the clock has jumped; flushing now avoids a long
  // stall.
  return wait > 0 && wait <= _settings.interval ? *_flushAt : now;
}

void Engine::Flush(uint32_t now) {
  for (const Segment& acknowledgement : _acknowledgements) Emit(acknowledgement);
  _acknowledgements.clear();
  if (std::exchange(_tellWindow, false)) Emit({.command = Command::TellWindow});
  _sender.Flush(now, [this](Segment segment) { Emit(segment); });
  if (!_datagram.empty()) SendDatagram();
}

void Engine::Emit(Segment segment) {
  segment.conversation = _conversation;
  // Filled in this late so that every segment, whatever its command, reports the receiver's
  // present state.
  segment.window = _receiver.FreeWindow();
  segment.nextExpected = _receiver.NextExpected();
  // A full payload of 1376 bytes and its header make exactly 1400, so any segment fits an empty
  // datagram.
  if (_datagram.size() + headerBytes + segment.payload.size() > maxDatagramBytes) SendDatagram();
  AppendSegment(_datagram, segment);
}

void Engine::SendDatagram() {
  _output(_datagram);
  _datagram.clear();
}

}  // namespace tamrik::kcp
