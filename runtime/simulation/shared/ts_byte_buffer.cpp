/*
 * Carries bytes together with a separate length, which is checked against the buffer when the
 * bytes are read.
 */
#include "runtime/simulation/shared/ts_byte_buffer.h"

#include "platform/base/error.h"

namespace tamrik {

// `buffer` is declared before `Length`, so it is already filled when its size is taken.
TSByteBuffer::TSByteBuffer(std::string bytes)
    : buffer(std::move(bytes)), Length(static_cast<int>(buffer.size())) {}

TSByteBuffer::TSByteBuffer(std::string bytes, int length)
    : buffer(std::move(bytes)), Length(length) {}

TSByteBuffer TSByteBuffer::FromMemory(const void* address, int length) {
  // Nothing is read for length 0, so a null address is accepted then.
  if (length == 0) return {};
  if (length < 0 || !address) throw Error("{} bytes can't be copied from {}", length, address);
  return TSByteBuffer(std::string(static_cast<const char*>(address), length));
}

std::string_view TSByteBuffer::Bytes() const {
  // Both fields are public and can be changed apart from each other, hence the check at each call.
  if (Length < 0 || static_cast<size_t>(Length) > buffer.size()) {
    throw Error("Length is {}, but the buffer holds {} bytes", Length, buffer.size());
  }
  return std::string_view(buffer).substr(0, Length);
}

}  // namespace tamrik
