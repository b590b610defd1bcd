/*
 * Cuts a ws or wss URL into what a connection needs (TLS or not, host, port, authority and request
 * target) and throws one error, quoting the URL, for text that does not fit.
 */
#include "platform/websocket/address.h"

#include <cstdint>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace tamrik::websocket {
namespace {

/// Percent-encodes what may not stand in a request line.
std::string Escaped(std::string_view target) {
  std::string escaped;
  for (const char c : target) {
    const auto byte = static_cast<unsigned char>(c);
    // A '%' passes unchanged, so text already encoded is not encoded twice; a space becomes "%20".
    escaped += byte > ' ' && byte < 127 ? std::string(1, c) : fmt::format("%{:02X}", byte);
  }
  return escaped;
}

}  // namespace

Address Address::Parse(std::string_view url) {
  const Error malformed("\"{}\" is not a ws or wss URL", url);
  const std::string lowered = ToLowerAscii(url);
  Address address{.secure = lowered.starts_with("wss://")};
  if (!address.secure && !lowered.starts_with("ws://")) throw malformed;

  std::string_view rest = url.substr(url.find("://") + 3);
  rest = rest.substr(0, rest.find('#'));
  std::string_view authority = rest.substr(0, rest.find_first_of("/?"));
  rest.remove_prefix(authority.size());
  address.authority = authority;
  address.target = (rest.starts_with('/') ? "" : "/") + Escaped(rest);

  address.port = address.secure ? "443" : "80";
  // In "[::1]" the last colon belongs to the address, so the default port stays; "[::1]:8080" ends
  // in a digit and gives 8080.
  if (const size_t colon = authority.rfind(':'); colon != url.npos && !authority.ends_with(']')) {
    address.port = authority.substr(colon + 1);
    authority = authority.substr(0, colon);
  }
  const bool bracketed = authority.starts_with('[') && authority.ends_with(']');
  address.host = bracketed ? authority.substr(1, authority.size() - 2) : authority;

  const bool hasHost = !address.host.empty() && Escaped(address.host) == address.host;
  if (!hasHost || ParseNumber<uint16_t>(address.port).value_or(0) == 0) throw malformed;
  return address;
}

}  // namespace tamrik::websocket
