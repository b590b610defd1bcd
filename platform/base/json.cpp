#include "platform/base/json.h"

#include "platform/base/error.h"

namespace tamrik {
namespace {

// The parser itself is iterative, but copying and writing a value recurse.
void CheckDepth(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      inString = !inString;
    } else if (inString) {
      if (c == '\\') ++i;
    } else if (c == '[' || c == '{') {
      if (++depth > maxJsonDepth) throw Error("JSON is nested deeper than {} levels", maxJsonDepth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
}

}  // namespace

Json ParseJson(std::string_view text) {
  // The parser takes a zero byte for the end of the text, and would not see what follows.
  if (const size_t zero = text.find('\0'); zero != text.npos) {
    throw Error("malformed JSON: a zero byte at offset {}", zero);
  }
  CheckDepth(text);
  try {
    return Json::parse(text);
  } catch (const Json::exception& failure) {
    const std::string_view message = failure.what();
    throw Error("malformed JSON: {}", message.substr(message.find("] ") + 2));
  }
}

std::string WriteJson(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tamrik
