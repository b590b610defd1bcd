#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/object.h"

namespace tamrik::sound {

/// A decoded sound, mono or stereo.
class AudioClip final : public Object {
 public:
  /// The channels take turns in `samples`, which is not empty.
  AudioClip(std::vector<int16_t> samples, int channels, int frequency)
      : _samples(std::move(samples)), _channels(channels), _frequency(frequency) {}

  const std::vector<int16_t>& Samples() const { return _samples; }
  int Channels() const { return _channels; }
  /// Samples a second, of each channel.
  int Frequency() const { return _frequency; }
  /// In seconds.
  double Length() const { return static_cast<double>(_samples.size()) / _channels / _frequency; }

 private:
  void TearDown() override { _samples = std::vector<int16_t>(); }

  std::vector<int16_t> _samples;
  int _channels;
  int _frequency;
};

}  // namespace tamrik::sound
