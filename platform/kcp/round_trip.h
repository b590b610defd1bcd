#pragma once

#include <algorithm>
#include <cstdlib>

namespace tamrik::kcp {

/// Estimates from measured round trips how long to wait for an acknowledgement. Milliseconds.
class RoundTrip {
 public:
  static constexpr int maxTimeout = 60'000;

  /// `interval` is between flushes, and so how long an acknowledgement may be held back.
  RoundTrip(int minTimeout, int interval) : _minTimeout(minTimeout), _interval(interval) {}

  void Measure(int sample) {
    sample = std::min(sample, maxTimeout);
    if (_smoothed == 0) {
      _smoothed = sample;
      _variation = sample / 2;
    } else {
      _variation = (3 * _variation + std::abs(sample - _smoothed)) / 4;
      _smoothed = std::max((7 * _smoothed + sample) / 8, 1);
    }
    _timeout = std::clamp(_smoothed + std::max(_interval, 4 * _variation), _minTimeout, maxTimeout);
  }

  int Timeout() const { return _timeout; }

 private:
  int _minTimeout;
  int _interval;
  int _smoothed = 0;
  int _variation = 0;
  int _timeout = 200;
};

}  // namespace tamrik::kcp
