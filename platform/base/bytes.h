#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "platform/base/error.h"

namespace tamrik {

// Bytes are held in std::string, which is also how they cross into Lua.

enum class ByteOrder { Little, Big };

template <std::integral Integer>
void AppendInteger(std::string& bytes, Integer value, ByteOrder order = ByteOrder::Little) {
  const auto bits = static_cast<std::make_unsigned_t<Integer>>(value);
  for (size_t i = 0; i < sizeof bits; ++i) {
    const size_t byte = order == ByteOrder::Little ? i : sizeof bits - 1 - i;
    bytes.push_back(static_cast<char>(bits >> (8 * byte)));
  }
}

/// Reads bytes from outside front to back, and fails rather than read past their end.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : _rest(bytes) {}

  size_t Remaining() const { return _rest.size(); }

  std::string_view Take(size_t count) {
    if (count > _rest.size()) throw Error("{} bytes are needed, {} are left", count, _rest.size());
    const std::string_view taken = _rest.substr(0, count);
    _rest.remove_prefix(count);
    return taken;
  }

  template <std::integral Integer>
  Integer Read(ByteOrder order = ByteOrder::Little) {
    using Bits = std::make_unsigned_t<Integer>;
    const std::string_view bytes = Take(sizeof(Bits));
    Bits bits = 0;
    for (size_t i = 0; i < sizeof bits; ++i) {
      const size_t byte = order == ByteOrder::Little ? i : sizeof bits - 1 - i;
      bits |= static_cast<Bits>(static_cast<unsigned char>(bytes[i])) << (8 * byte);
    }
    return static_cast<Integer>(bits);
  }

 private:
  std::string_view _rest;
};

}  // namespace tamrik
