#pragma once

#include <string>
#include <string_view>

namespace tamrik {

/// zlib streams. Any thread.
class ZipUtils {
 public:
  /// The stream, then the length of `data` as 4 bytes, little-endian.
  static std::string CompressBytes(std::string_view data);
  /// Of at most 1 GiB.
  static std::string DecompressBytes(std::string_view data) {
    return Inflate(data, size_t{1} << 30);
  }

  /// The stream alone.
  static std::string Deflate(std::string_view data);
  /// Ignores what follows the stream. Fails if it is damaged or yields more than `limit` bytes.
  static std::string Inflate(std::string_view data, size_t limit);
};

}  // namespace tamrik
