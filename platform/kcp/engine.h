#pragma once

#include <functional>

#include "platform/kcp/receiver.h"
#include "platform/kcp/sender.h"
#include "platform/kcp/settings.h"

namespace tamrik::kcp {

/// One end of a KCP conversation: messages arrive once and in order, over datagrams that may not.
///
/// It has no socket, clock or thread, and is used by one thread at a time. Times are milliseconds
/// of any steady clock, and may wrap.
class Engine {
 public:
  /// Sends one datagram. It must not call back into the engine.
  using Output = std::function<void(std::string_view datagram)>;

  Engine(uint32_t conversation, Output output, Settings settings = {});

  /// Queues a message for the next flush. False if it is longer than `maxMessageBytes`.
  bool Send(std::string_view message);

  /// False, with nothing changed, if the datagram is malformed or of another conversation.
  bool Input(std::string_view datagram, uint32_t now);

  /// The next whole message, which may be empty. The peer is held back while messages wait.
  std::optional<std::string> Receive();

  /// Flushes once an interval.
  void Update(uint32_t now);
  /// When `Update` next has work to do.
  uint32_t NextUpdate(uint32_t now) const;
  /// Sends whatever is due, without waiting for the interval.
  void Flush(uint32_t now);

  /// Segments that are queued or not yet acknowledged.
  size_t Backlog() const { return _sender.Backlog(); }
  /// Whether a segment has gone unanswered 20 times. Giving up is the owner's decision.
  bool IsLinkDead() const { return _sender.IsLinkDead(); }

 private:
  void Emit(Segment segment);
  void SendDatagram();

  uint32_t _conversation;
  Output _output;
  Settings _settings;
  Sender _sender;
  Receiver _receiver;

  std::vector<Segment> _acknowledgements;
  bool _tellWindow = false;
  std::optional<uint32_t> _flushAt;
  std::string _datagram;
};

}  // namespace tamrik::kcp
