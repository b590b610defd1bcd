/*
 * Builds small WAV files in memory, so that the frequency, length and amplitude of a test's sound
 * are known.
 */
#pragma once

#include <cmath>
#include <numbers>

#include "platform/base/bytes.h"

namespace tamrik::test {

/// A WAV file of a sine wave. In stereo, only the left channel has it.
inline std::string Tone(double hertz, double seconds, double amplitude = 0.4, int channels = 1) {
  constexpr int frequency = 22050;
  std::string samples;
  for (int i = 0; i < seconds * frequency; ++i) {
    const double level = amplitude * std::sin(2 * std::numbers::pi * hertz * i / frequency);
    AppendInteger(samples, static_cast<int16_t>(level * 32767));
    if (channels == 2) AppendInteger<int16_t>(samples, 0);
  }
  std::string file = "RIFF";
  // 36 counts the header bytes that follow this field, up to the samples.
  AppendInteger<uint32_t>(file, 36 + samples.size());
  file += "WAVEfmt ";
  // Two 16-bit fields share a word, the first in the low half: `1 | channels << 16` is format 1
  // and then the channel count.
  for (const int word :
       {16, 1 | channels << 16, frequency, frequency * 2 * channels, 2 * channels | 16 << 16}) {
    AppendInteger<uint32_t>(file, word);
  }
  file += "data";
  AppendInteger<uint32_t>(file, samples.size());
  return file + samples;
}

}  // namespace tamrik::test
