#pragma once

#include <deque>
#include <unordered_map>

#include "platform/kcp/segment.h"

namespace tamrik::kcp {

/// The incoming half of a conversation: puts pushed segments in order and joins them to messages.
class Receiver {
 public:
  explicit Receiver(uint32_t window) : _window(window) {}

  /// False if the segment lies beyond the window, and so must not be acknowledged.
  bool Accept(const Segment& segment);

  std::optional<std::string> TakeMessage();

  uint32_t NextExpected() const { return _nextExpected; }
  uint16_t FreeWindow() const { return static_cast<uint16_t>(_window - _inOrder.size()); }

 private:
  struct Fragment {
    uint8_t fragmentsLeft;
    std::string bytes;
  };

  void Advance();

  uint32_t _window;
  uint32_t _nextExpected = 0;
  /// By sequence number.
  std::unordered_map<uint32_t, Fragment> _early;
  std::deque<Fragment> _inOrder;
  /// The message being joined. It is outside the window, so that it may be longer than the window.
  Fragment _joined{};
};

}  // namespace tamrik::kcp
