#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamrik::kcp {

constexpr size_t maxDatagramBytes = 1400;
constexpr size_t headerBytes = 24;
constexpr size_t maxPayloadBytes = maxDatagramBytes - headerBytes;
constexpr size_t maxFragments = 255;
constexpr size_t maxMessageBytes = maxFragments * maxPayloadBytes;

/// How far `later` lies after `earlier`, for sequence numbers and milliseconds, which both wrap.
constexpr int32_t Distance(uint32_t earlier, uint32_t later) {
  return static_cast<int32_t>(later - earlier);
}

enum class Command : uint8_t { Push = 81, Acknowledge = 82, AskWindow = 83, TellWindow = 84 };

/// In wire order. Little-endian, and the payload is preceded by its 32-bit length.
struct Segment {
  uint32_t conversation = 0;
  Command command = Command::Push;
  /// How many fragments of the same message follow.
  uint8_t fragmentsLeft = 0;
  /// How many more segments its sender has room for.
  uint16_t window = 0;
  /// When a push was sent; its acknowledgement repeats the value.
  uint32_t timestamp = 0;
  uint32_t sequence = 0;
  /// Its sender has received every sequence number before this one.
  uint32_t nextExpected = 0;
  std::string_view payload{};
};

void AppendSegment(std::string& datagram, const Segment& segment);

/// The segments point into `datagram`. None unless all of them are well formed; a tail too short
/// for a header counts as padding.
std::optional<std::vector<Segment>> ParseDatagram(std::string_view datagram);

}  // namespace tamrik::kcp
