/*
 * Decodes a sound from memory into 16-bit samples. The first bytes choose a check of the
 * container, which must pass before libsndfile gets to see the data through the callbacks of
 * `MemoryFile`. The decoded length is then compared with what the header promised, so that a
 * partial sound is an error and not a shorter clip.
 */
#include "platform/sound/clip_files.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>

#include <sndfile.h>

#include "platform/base/bytes.h"
#include "platform/base/math.h"

namespace tamrik::sound {
namespace {

/// 256 MiB once decoded: 25 minutes of stereo at 44.1 kHz.
constexpr size_t mostSamples = 1 << 27;
constexpr int highestFrequency = 384'000;

/// Bytes in memory, as the decoder reads a file.
struct MemoryFile {
  std::string_view bytes;
  sf_count_t position = 0;

  static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }
  static sf_count_t Length(void* self) { return std::ssize(Of(self).bytes); }
  static sf_count_t Tell(void* self) { return Of(self).position; }

  // Clamps to the bytes there are: in 100 bytes, 10 past the end gives 100, and 30 before it gives
  // 70. `Read` depends on this, since `copy` throws for a position beyond the end, and an
  // exception must not pass through the C library.
  static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
    const sf_count_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Length(self);
    return Of(self).position = from + std::clamp(offset, -from, Length(self) - from);
  }

  static sf_count_t Read(void* to, sf_count_t count, void* self) {
    const size_t copied = Of(self).bytes.copy(static_cast<char*>(to), count, Tell(self));
    Of(self).position += copied;
    return copied;
  }
};

// The decoder plays what there is of a broken file, so the container is checked first.

void CheckWav(ByteReader file) {
  constexpr uint32_t unknownSize = 0xffffffff;
  file.Take(4);
  // Counts the bytes after itself. In a file of 1000 bytes 992 remain, so 992 and 993 pass and 994
  // is cut short. Extra bytes at the end are allowed.
  const auto size = file.Read<uint32_t>();
  // Some writers count a last byte of padding that they do not write.
  if (size != unknownSize && size > file.Remaining() + 1) throw Error("the sound is cut short");
}

// The CRC-32 that Ogg uses, highest bit first and without inversion. It takes the sum so far, so a
// page can be summed in pieces. From 0, a single byte of 1 gives 0x04c11db7.
uint32_t OggChecksum(uint32_t sum, std::string_view bytes) {
  for (const uint8_t byte : bytes) {
    sum ^= uint32_t{byte} << 24;
    for (int bit = 0; bit < 8; ++bit) sum = sum << 1 ^ (sum >> 31) * 0x04c11db7;
  }
  return sum;
}

void CheckOgg(ByteReader file) {
  constexpr size_t flagsAt = 5, checksumAt = 22;
  constexpr char endOfStream = 4;
  // Goes from page to page up to the one flagged as the last. Running out of bytes before that
  // means that the end is missing.
  for (bool ended = false; !ended;) {
    if (file.Remaining() == 0) throw Error("the sound is cut short");
    const std::string_view header = file.Take(checksumAt);
    const auto expected = file.Read<uint32_t>();
    const auto segmentCount = file.Read<uint8_t>();
    const std::string_view segments = file.Take(segmentCount);

    // A page is summed with zeros in the place of its checksum.
    uint32_t sum = OggChecksum(0, std::string(header) + std::string(4, 0) + char(segmentCount));
    sum = OggChecksum(sum, segments);
    // Each entry of the table is the length of a piece: 255, 255, 10 make 520 bytes. It has to be
    // read as unsigned, or lengths above 127 could turn negative.
    for (const uint8_t size : segments) sum = OggChecksum(sum, file.Take(size));
    if (sum != expected) throw Error("the sound is damaged");
    ended = header[flagsAt] & endOfStream;
  }
}

std::vector<int16_t> ReadSamples(SNDFILE* file) {
  std::vector<int16_t> samples;
  // The count is in samples, not frames, and has to be a multiple of the channels; 4096 suits both
  // mono and stereo.
  std::array<float, 4096> block;
  for (sf_count_t count; (count = sf_read_float(file, block.data(), block.size())) > 0;) {
    if (samples.size() >= mostSamples) throw Error("the sound is too long");
    for (const float sample : std::span(block).first(count)) {
      // 0.5 becomes 16384. Full scale, 1.0, would be 32768, which does not fit 16 bits, so it is
      // held at 32767.
      samples.push_back(std::clamp(TruncateToInt(sample * 32768.0), -32768, 32767));
    }
  }
  samples.shrink_to_fit();
  return samples;
}

}  // namespace

std::shared_ptr<AudioClip> DecodeClip(std::string_view bytes) {
  if (bytes.starts_with("RIFF")) {
    CheckWav(ByteReader(bytes));
  } else if (bytes.starts_with("OggS")) {
    CheckOgg(ByteReader(bytes));
  } else {
    throw Error("this is neither a WAV nor an Ogg file");
  }

  // Declared before `file`, so that it still exists when `sf_close` runs.
  MemoryFile memory{bytes};
  SF_VIRTUAL_IO access{MemoryFile::Length, MemoryFile::Seek, MemoryFile::Read, nullptr,
                       MemoryFile::Tell};
  SF_INFO info{};
  const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(
      sf_open_virtual(&access, SFM_READ, &info, &memory), sf_close);
  if (!file) throw Error("the sound is damaged: {}", sf_strerror(nullptr));
  if (info.channels > 2) throw Error("a sound has 1 or 2 channels, not {}", info.channels);
  if (info.samplerate > highestFrequency) throw Error("{} Hz is too high", info.samplerate);

  std::vector<int16_t> samples = ReadSamples(file.get());
  if (samples.empty()) throw Error("the sound is empty");
  // 88200 stereo samples must match 44100 frames; with fewer, the decoder gave up early.
  if (std::ssize(samples) / info.channels != info.frames) throw Error("the sound is damaged");
  return std::make_shared<AudioClip>(std::move(samples), info.channels, info.samplerate);
}

}  // namespace tamrik::sound
