#pragma once

#include <optional>
#include <string>

namespace tamrik {

/// The result of one HTTP exchange.
struct HTTPResponse {
  HTTPResponse() = default;
  explicit HTTPResponse(std::optional<std::string> bytes) : responseBytes(std::move(bytes)) {}

  /// Texts are UTF-8, so this is the body as it came.
  const std::optional<std::string>& GetResponseText() const { return responseBytes; }
  /// Writes the body, if there is one, into the data folder's "StreamingAssets". A name that would
  /// leave that folder is refused.
  void SaveResponseToFile(const std::string& fileName) const;

  /// The HTTP status, or -1 for an exchange that failed.
  int statusCode = 0;
  /// Only of a 200 response, and not for "HEAD".
  std::optional<std::string> responseBytes;
  /// The failure's text; empty for a status other than 200; the content length for "HEAD".
  std::optional<std::string> error;
};

}  // namespace tamrik
