#pragma once

#include <functional>

#include "runtime/core/codecs/text_encoding.h"

namespace tamrik {

/// Base64 with the standard alphabet, '=' fill and no line breaks; and plain zlib streams. Any
/// thread.
class Base64Utils {
 public:
  static std::string EncodeBase64(std::string_view source);
  static std::string EncodeBase64(TextEncoding encode, std::string_view source);

  /// Skips white space, and fails for anything else that is not Base64.
  static std::string DecodeBase64(std::string_view result);
  static std::string DecodeBase64(TextEncoding encode, std::string_view result);

  /// Writes what `read` gives, asking for 4096 bytes at a time, until it gives nothing.
  static void CopyTo(const std::function<std::string(size_t)>& read,
                     const std::function<void(std::string_view)>& write);

  static std::string CompressBytes(std::string_view data);
  static std::string DecompressBytes(std::string_view data);
};

}  // namespace tamrik
