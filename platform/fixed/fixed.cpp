#include "platform/fixed/fixed.h"

#include <array>
#include <bit>

namespace tamrik::fixed {
namespace {

// For each leading byte of a 64-bit number, the top nine bits of a root that is not too small.
constexpr auto firstGuesses = [] {
  std::array<uint16_t, 256> guesses{};
  uint16_t root = 0;
  for (int leading = 0; leading < 256; ++leading) {
    while (root * root < (leading + 1) << 10) ++root;
    guesses[leading] = root;
  }
  return guesses;
}();

int LeadingZeros(UInt128 number) {
  const auto high = static_cast<uint64_t>(number >> 64);
  return high ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<uint64_t>(number));
}

/// Newton's method, which never undershoots, for a number from 1 up to 2^126.
uint64_t IntegerRoot(UInt128 number) {
  const int shift = LeadingZeros(number) & ~1;
  const auto top = static_cast<uint64_t>((number << shift) >> 64);
  uint64_t root = uint64_t{firstGuesses[top >> 56]} << 23;
  root = (root + top / root) / 2;
  root = (root + top / root) / 2;

  if (shift >= 64) {
    root >>= (shift - 64) / 2;
  } else {
    root = (root + 1) << (64 - shift) / 2;
    root = static_cast<uint64_t>((root + number / root) / 2);
  }
  while (UInt128{root} * root > number) --root;
  return root;
}

}  // namespace

Fixed Product::SquareRoot() const {
  if (_bits == 0) return 0;
  if (_bits >> 126) return Fixed::Largest();
  return Fixed::FromRaw(static_cast<int64_t>(IntegerRoot(_bits)));
}

}  // namespace tamrik::fixed
