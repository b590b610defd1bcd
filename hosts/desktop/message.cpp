#include "hosts/desktop/message.h"

#include <fmt/core.h>
#include <openssl/evp.h>

namespace tamrik::desktop {
namespace {

constexpr std::string_view head = "quilloFenlowVantor://engine/";
constexpr std::string_view query = "?_info=";

/// Runs one of OpenSSL's two Base64 functions.
std::optional<std::string> Recode(decltype(EVP_EncodeBlock) recode, std::string_view text) {
  std::string result(text.size() * 4 / 3 + 5, '\0');
  const int length =
      recode(reinterpret_cast<unsigned char*>(result.data()),
             reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (length < 0) return std::nullopt;
  result.resize(length);
  return result;
}

}  // namespace

std::optional<Message> Message::FromUrl(std::string_view url) {
  if (!url.starts_with(head)) return std::nullopt;
  url.remove_prefix(head.size());
  const size_t nameEnd = url.find(query);
  if (nameEnd == url.npos) return std::nullopt;
  const auto json = Recode(EVP_DecodeBlock, url.substr(nameEnd + query.size()));
  if (!json) return std::nullopt;
  // The fill decodes to zero bytes, which JSON never holds.
  return Message{std::string(url.substr(0, nameEnd)), json->c_str()};
}

std::string Message::ToUrl() const {
  return fmt::format("{}{}{}{}", head, name, query, Recode(EVP_EncodeBlock, json).value());
}

}  // namespace tamrik::desktop
