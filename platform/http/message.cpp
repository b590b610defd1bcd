#include "platform/http/message.h"

#include <algorithm>

#include "platform/base/text.h"

namespace tamrik::http {

std::string Response::Failure() const {
  return error.empty() ? "the server answered with status " + std::to_string(status) : error;
}

bool Request::HasHeader(std::string_view name) const {
  return std::ranges::any_of(headers, [&](const auto& header) {
    return ToLowerAscii(header.first) == ToLowerAscii(name);
  });
}

}  // namespace tamrik::http
