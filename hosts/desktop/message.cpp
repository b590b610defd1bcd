/*
 * Writes a message as a URL made of a fixed head, the name, a fixed query and the payload in
 * Base64, and reads it back.
 */
#include "hosts/desktop/message.h"

#include <fmt/core.h>

#include "platform/base/base64.h"
#include "platform/base/error.h"

namespace tamrik::desktop {
namespace {

constexpr std::string_view head = "quilloFenlowVantor://engine/";
constexpr std::string_view query = "?_info=";

}  // namespace

std::optional<Message> Message::FromUrl(std::string_view url) {
  if (!url.starts_with(head)) return std::nullopt;
  url.remove_prefix(head.size());
  // The name ends at the first match, so a name that contained the query text would be cut short.
  const size_t nameEnd = url.find(query);
  if (nameEnd == url.npos) return std::nullopt;
  try {
    return Message{std::string(url.substr(0, nameEnd)),
                   DecodeBase64(url.substr(nameEnd + query.size()))};
  } catch (const Error&) {
    // Bad Base64 counts as a URL of another form, not as a failure.
    return std::nullopt;
  }
}

std::string Message::ToUrl() const {
  return fmt::format("{}{}{}{}", head, name, query, EncodeBase64(json));
}

}  // namespace tamrik::desktop
