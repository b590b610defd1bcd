/*
 * Segments wait in `_early` until their turn, move to `_inOrder` as far as the window has room,
 * and are joined in `_joined` as messages are taken.
 */
#include "platform/kcp/receiver.h"

#include <utility>

namespace tamrik::kcp {

bool Receiver::Accept(const Segment& segment) {
  const int32_t ahead = Distance(_nextExpected, segment.sequence);
  // Already moved on, so it is dropped, but true gets it acknowledged once more.
  if (ahead < 0) return true;
  if (static_cast<uint32_t>(ahead) >= _window) return false;
  // Keeps the first copy of a repeated segment. The payload is copied because it points into the
  // datagram.
  _early.try_emplace(segment.sequence,
                     Fragment{segment.fragmentsLeft, std::string(segment.payload)});
  Advance();
  return true;
}

std::optional<std::string> Receiver::TakeMessage() {
  while (!_inOrder.empty()) {
    Fragment next = std::move(_inOrder.front());
    _inOrder.pop_front();
    // The freed slot may let in a segment that arrived while the window was full.
    Advance();

    // A fragment that breaks the countdown starts a new message, which bounds a message's size.
    if (next.fragmentsLeft + 1 == _joined.fragmentsLeft) {
      _joined.bytes += next.bytes;
      --_joined.fragmentsLeft;
    } else {
      _joined = std::move(next);
    }
    // Fragments counting 2, 1, 0 are joined on the third; a lone 0 is a message by itself.
    if (_joined.fragmentsLeft == 0) return std::exchange(_joined.bytes, {});
  }
  return std::nullopt;
}

void Receiver::Advance() {
  while (_inOrder.size() < _window) {
    auto next = _early.extract(_nextExpected);
    if (!next) return;
    _inOrder.push_back(std::move(next.mapped()));
    ++_nextExpected;
  }
}

}  // namespace tamrik::kcp
