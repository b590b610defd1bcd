/*
 * Folds a name into 32 bits byte by byte, so an empty name gives the starting value.
 */
#include "platform/engine/animation/state_behaviour.h"

#include <cstdint>

namespace tamrik::engine {

// FNV-1a.
int HashStateName(std::string_view name) {
  uint32_t hash = 2166136261;
  // Unsigned bytes keep a character above 127 from being sign-extended into the upper bits.
  for (const unsigned char byte : name) hash = (hash ^ byte) * 16777619;
  return static_cast<int>(hash);
}

}  // namespace tamrik::engine
