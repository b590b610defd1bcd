#pragma once

#include <string>
#include <string_view>

#include "platform/base/json.h"

namespace tamrik::fuzz {

/// An input that begins with '~' is a JSON merge patch to `base`, a sound document, so that most
/// of its mutations change a few values and keep the rest whole; any other input is taken as it is.
inline std::string PatchedOrWhole(std::string_view input, std::string_view base) {
  if (!input.starts_with('~')) return std::string(input);
  Json document = ParseJson(base);
  document.merge_patch(ParseJson(input.substr(1)));
  return WriteJson(document);
}

}  // namespace tamrik::fuzz
