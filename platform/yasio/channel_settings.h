#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tamrik::yasio {

/// What the options say of one channel. A copy is taken when the channel opens.
struct ChannelSettings {
  static constexpr int reuseAddress = 512;
  /// A frame is the 4-byte length field and as many bytes as it says, at most this in all.
  static constexpr int64_t largestFrame = 10485760;

  std::string remoteHost;
  int remotePort = 0;
  std::string localHost;
  int localPort = 0;
  int flags = 0;
  uint32_t conv = 0;
};

/// The options of a service, read from their text. Main thread, or under the service's lock.
struct ServiceSettings {
  explicit ServiceSettings(int channels) : channels(channels) {}

  /// Empty when the option was applied; otherwise why not, for the print callback.
  std::string Apply(int option, std::string_view text);

  std::vector<ChannelSettings> channels;
  std::chrono::milliseconds connectTimeout{10'000};
};

}  // namespace tamrik::yasio
