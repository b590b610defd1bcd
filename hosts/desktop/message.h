#pragma once

#include <optional>
#include <string>

namespace tamrik::desktop {

/// What the host and the runtime send each other.
struct Message {
  /// Nothing for a URL of another form, which a game is free to send.
  static std::optional<Message> FromUrl(std::string_view url);

  std::string ToUrl() const;

  std::string name;
  std::string json;
};

}  // namespace tamrik::desktop
