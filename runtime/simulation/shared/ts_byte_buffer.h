#pragma once

#include <string>
#include <string_view>

namespace tamrik {

/// The bytes of a message, snapshot or record on their way to or from the scripts.
struct TSByteBuffer {
  TSByteBuffer() = default;
  explicit TSByteBuffer(std::string bytes);
  TSByteBuffer(std::string bytes, int length);

  /// Copies `length` bytes from `address`.
  static TSByteBuffer FromMemory(const void* address, int length);

  /// The first `Length` bytes. Fails if `buffer` does not have that many.
  std::string_view Bytes() const;

  std::string buffer;
  int Length = 0;
};

}  // namespace tamrik
