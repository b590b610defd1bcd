#pragma once

#include <string>
#include <string_view>

namespace tamrik::websocket {

/// What a "ws" or "wss" URL says.
struct Address {
  /// Fails for any other text.
  static Address Parse(std::string_view url);

  bool secure = false;
  /// Host and port as they were written.
  std::string authority{};
  /// A name or an IP address, without brackets.
  std::string host{};
  std::string port{};
  /// Path and query.
  std::string target{};
};

}  // namespace tamrik::websocket
