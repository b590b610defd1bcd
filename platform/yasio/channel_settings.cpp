/*
 * Reads a service's options from text into its settings. The connect timeout is a lone number; the
 * other options are split at semicolons, the channel's index first and its values after it, as in
 * "0;example.com;80". Apply answers with an empty string or with the reason for its complaint.
 */
#include "platform/yasio/channel_settings.h"

#include <charconv>
#include <optional>

#include <fmt/core.h>

namespace tamrik::yasio {
namespace {

enum Option {
  connectTimeoutS = 10,
  connectTimeoutMs = 11,
  remoteHost = 104,
  remotePort = 105,
  remoteEndpoint = 106,
  localHost = 107,
  localPort = 108,
  localEndpoint = 109,
  modFlags = 110,
  kcpConv = 114,
};

// Empty parts are kept, so "1;;80" gives three, and there is always at least one. The parts are
// views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(';', start);
    // At the last part `end` is npos, and substr cuts the huge count down to what is left.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

template <class Number>
std::optional<Number> Read(std::string_view text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The number must fill the whole text: "80x", " 80" and an empty text are refused, as is a value
  // too large for the type.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

std::optional<int> Port(std::string_view text) {
  const auto port = Read<int>(text);
  return port && *port >= 0 && *port <= 65535 ? port : std::nullopt;
}

}  // namespace

std::string ServiceSettings::Apply(int option, std::string_view text) {
  const auto parts = Split(text);
  const auto unreadable = [&] { return fmt::format("option {} cannot read '{}'", option, text); };

  if (option == connectTimeoutS || option == connectTimeoutMs) {
    const auto value = Read<int64_t>(text);
    // The bound applies to the number as written, in either unit. Checked before seconds are
    // multiplied by 1000, it keeps the product within 64 bits.
    if (!value || *value < 0 || *value > 86'400'000) return unreadable();
    connectTimeout = std::chrono::milliseconds(option == connectTimeoutS ? *value * 1000 : *value);
    return "";
  }
  if (option < remoteHost || option > kcpConv || option == 111 || option == 112 || option == 113) {
    return fmt::format("option {} is not served", option);
  }

  const auto index = Read<int>(parts[0]);
  if (!index) return unreadable();
  if (*index < 0 || *index >= static_cast<int>(channels.size())) {
    return fmt::format("option {} names channel {}, of {}", option, *index, channels.size());
  }
  ChannelSettings& channel = channels[*index];
  // Host and port are stored only after the port has been read, so unreadable text leaves the old
  // endpoint whole.
  const auto endpoint = [&](std::string& host, int& port) {
    const auto number = parts.size() == 3 ? Port(parts[2]) : std::nullopt;
    if (!number) return unreadable();
    host = parts[1];
    port = *number;
    return std::string();
  };
  const auto portOnly = [&](int& port) {
    const auto number = parts.size() == 2 ? Port(parts[1]) : std::nullopt;
    if (!number) return unreadable();
    port = *number;
    return std::string();
  };

  switch (option) {
    case remoteEndpoint:
      return endpoint(channel.remoteHost, channel.remotePort);
    case localEndpoint:
      return endpoint(channel.localHost, channel.localPort);
    case remotePort:
      return portOnly(channel.remotePort);
    case localPort:
      return portOnly(channel.localPort);
    case remoteHost:
    case localHost:
      if (parts.size() != 2) return unreadable();
      (option == remoteHost ? channel.remoteHost : channel.localHost) = parts[1];
      return "";
    case kcpConv: {
      const auto conv = parts.size() == 2 ? Read<uint32_t>(parts[1]) : std::nullopt;
      if (!conv) return unreadable();
      channel.conv = *conv;
      return "";
    }
    default: {  // modFlags
      const auto set = parts.size() == 3 ? Read<int>(parts[1]) : std::nullopt;
      const auto clear = parts.size() == 3 ? Read<int>(parts[2]) : std::nullopt;
      if (!set || !clear) return unreadable();
      // Clearing comes last, so a bit named in both parts ends up cleared.
      channel.flags = (channel.flags | *set) & ~*clear;
      // The served bit takes effect even if others draw a complaint: "0;513;0" turns on 512 and
      // reports 1.
      const int unserved = (*set | *clear) & ~ChannelSettings::reuseAddress;
      if (unserved) return fmt::format("channel flags {} are not served", unserved);
      return "";
    }
  }
}

}  // namespace tamrik::yasio
