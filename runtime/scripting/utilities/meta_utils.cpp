#include "runtime/scripting/utilities/meta_utils.h"

#include <random>

#include <fmt/core.h>

namespace tamrik {

std::string MetaUtils::NewGuid() {
  std::random_device source;
  const auto bits = [&](int count) { return source() & (0xFFFFFFFF >> (32 - count)); };
  // The fixed bits mark version 4, of the standard variant.
  return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:04x}{:08x}", bits(32), bits(16), bits(12),
                     0x8000 | bits(14), bits(16), bits(32));
}

}  // namespace tamrik
