#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tamrik {

class SteppedWorld;

/// The checksum of a world, and the two layouts of a snapshot's text.
class ChecksumExtractor {
 public:
  /// Names the world that `GetEncodedChecksum` asks, without keeping it.
  static void Init(const std::shared_ptr<const SteppedWorld>& physicsManager);

  /// Fails if that world is gone.
  static std::string GetEncodedChecksum();

  /// The MD5 digest of the text in UTF-16 little-endian, as 32 upper-case hexadecimal digits.
  static std::string Encode(std::string_view checksumText);

  /// Without the white space outside strings.
  static std::string Compress(std::string_view text);

  /// Indented by four spaces; unchanged if it is not JSON.
  static std::string UnCompress(std::string_view text);
};

}  // namespace tamrik
