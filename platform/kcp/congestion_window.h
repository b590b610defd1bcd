#pragma once

#include <algorithm>
#include <cstddef>

namespace tamrik::kcp {

/// How many segments the network is thought to bear at once: grows with each acknowledgement,
/// quickly up to a threshold and slowly beyond, and shrinks when segments are lost.
class CongestionWindow {
 public:
  size_t Size() const { return _size; }

  void OnProgress(size_t limit) {
    if (_size >= limit) return;
    if (_size < _threshold || ++_credit >= _size) Resize(_size + 1);
  }

  void OnFastResend(size_t inFlight, size_t skips) {
    _threshold = std::max(inFlight / 2, minThreshold);
    Resize(_threshold + skips);
  }

  void OnTimeout() {
    _threshold = std::max(_size / 2, minThreshold);
    Resize(1);
  }

 private:
  static constexpr size_t minThreshold = 2;

  void Resize(size_t size) {
    _size = size;
    _credit = 0;
  }

  size_t _size = 1;
  size_t _threshold = minThreshold;
  size_t _credit = 0;
};

}  // namespace tamrik::kcp
