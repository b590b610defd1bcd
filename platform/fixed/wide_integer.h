#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace tamrik::fixed {

/// A 128-bit integer kept as two 64-bit halves, for targets whose compiler offers none. It gives
/// the bits the built-in type gives: sums, differences and products wrap, a right shift of a signed
/// number copies its sign, and a quotient rounds toward zero with the remainder taking the sign of
/// the dividend. Division by zero is left undefined, as for the built-in type.
template <bool isSigned>
class WideInteger {
 public:
  constexpr WideInteger() = default;

  template <std::integral Integer>
  constexpr WideInteger(Integer value) : _low(static_cast<uint64_t>(value)) {
    if constexpr (std::is_signed_v<Integer>) _high = value < 0 ? ~uint64_t{0} : 0;
  }

  constexpr explicit WideInteger(WideInteger<!isSigned> other)
      : _high(other.High()), _low(other.Low()) {}

  static constexpr WideInteger FromHalves(uint64_t high, uint64_t low) {
    WideInteger number;
    number._high = high;
    number._low = low;
    return number;
  }

  constexpr uint64_t High() const { return _high; }
  constexpr uint64_t Low() const { return _low; }

  /// Keeps the low bits, as a cast of the built-in type does.
  template <std::integral Integer>
  requires(!std::same_as<Integer, bool>) constexpr explicit operator Integer() const {
    return static_cast<Integer>(_low);
  }
  constexpr explicit operator bool() const { return (_high | _low) != 0; }

  friend constexpr WideInteger operator+(WideInteger a, WideInteger b) {
    const uint64_t low = a._low + b._low;
    return FromHalves(a._high + b._high + (low < a._low), low);
  }
  friend constexpr WideInteger operator-(WideInteger a, WideInteger b) {
    return FromHalves(a._high - b._high - (a._low < b._low), a._low - b._low);
  }
  constexpr WideInteger operator-() const { return WideInteger() - *this; }

  friend constexpr WideInteger operator*(WideInteger a, WideInteger b) {
    const WideInteger low = FullProduct(a._low, b._low);
    return FromHalves(low._high + a._low * b._high + a._high * b._low, low._low);
  }

  friend constexpr WideInteger operator/(WideInteger a, WideInteger b) {
    return Divide(a, b).quotient;
  }
  friend constexpr WideInteger operator%(WideInteger a, WideInteger b) {
    return Divide(a, b).remainder;
  }

  friend constexpr WideInteger operator|(WideInteger a, WideInteger b) {
    return FromHalves(a._high | b._high, a._low | b._low);
  }

  friend constexpr WideInteger operator<<(WideInteger a, int shift) {
    if (shift == 0) return a;
    if (shift >= 64) return FromHalves(a._low << (shift - 64), 0);
    return FromHalves((a._high << shift) | (a._low >> (64 - shift)), a._low << shift);
  }
  friend constexpr WideInteger operator>>(WideInteger a, int shift) {
    const uint64_t fill = a.Negative() ? ~uint64_t{0} : 0;
    if (shift == 0) return a;
    if (shift >= 64) {
      const int rest = shift - 64;
      return FromHalves(fill, rest == 0 ? a._high : (a._high >> rest) | (fill << (64 - rest)));
    }
    return FromHalves((a._high >> shift) | (fill << (64 - shift)),
                      (a._low >> shift) | (a._high << (64 - shift)));
  }

  friend constexpr bool operator==(WideInteger a, WideInteger b) = default;
  friend constexpr std::strong_ordering operator<=>(WideInteger a, WideInteger b) {
    if (a._high != b._high) {
      if constexpr (isSigned)
        return static_cast<int64_t>(a._high) <=> static_cast<int64_t>(b._high);
      return a._high <=> b._high;
    }
    return a._low <=> b._low;
  }

  constexpr WideInteger& operator+=(WideInteger other) { return *this = *this + other; }
  constexpr WideInteger& operator-=(WideInteger other) { return *this = *this - other; }
  constexpr WideInteger& operator*=(WideInteger other) { return *this = *this * other; }
  constexpr WideInteger& operator/=(WideInteger other) { return *this = *this / other; }

 private:
  struct Division {
    WideInteger quotient, remainder;
  };

  constexpr bool Negative() const { return isSigned && static_cast<int64_t>(_high) < 0; }

  /// Both 64-bit factors in 32-bit halves, so that no partial product overflows.
  static constexpr WideInteger FullProduct(uint64_t a, uint64_t b) {
    const uint64_t aLow = a & 0xFFFFFFFF, aHigh = a >> 32, bLow = b & 0xFFFFFFFF, bHigh = b >> 32;
    const uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh, highLow = aHigh * bLow;
    const uint64_t middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFF) + (highLow & 0xFFFFFFFF);
    return FromHalves(aHigh * bHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
                      (middle << 32) | (lowLow & 0xFFFFFFFF));
  }

  static constexpr Division Divide(WideInteger a, WideInteger b);

  uint64_t _high = 0;
  uint64_t _low = 0;
};

namespace wide {

using Unsigned = WideInteger<false>;

constexpr int LeadingZeros(Unsigned number) {
  return number.High() ? std::countl_zero(number.High()) : 64 + std::countl_zero(number.Low());
}

struct Division {
  Unsigned quotient, remainder;
};

constexpr Division DivideMagnitudes(Unsigned dividend, Unsigned divisor) {
  if (dividend.High() == 0 && divisor.High() == 0) {
    return {dividend.Low() / divisor.Low(), dividend.Low() % divisor.Low()};
  }
  if (divisor.High() == 0 && divisor.Low() >> 32 == 0) {
    // Short division by 32-bit digits, each step a 64-bit one.
    const uint64_t digit = divisor.Low();
    uint64_t remainder = 0;
    Unsigned quotient;
    for (int shift = 96; shift >= 0; shift -= 32) {
      const uint64_t part =
          (remainder << 32) | (static_cast<uint64_t>(dividend >> shift) & 0xFFFFFFFF);
      quotient = (quotient << 32) | Unsigned(part / digit);
      remainder = part % digit;
    }
    return {quotient, remainder};
  }
  // Long division, one bit at a time, from the divisor's highest bit under the dividend's.
  Unsigned quotient;
  if (dividend < divisor) return {quotient, dividend};
  int shift = LeadingZeros(divisor) - LeadingZeros(dividend);
  for (divisor = divisor << shift; shift >= 0; --shift, divisor = divisor >> 1) {
    quotient = quotient << 1;
    if (dividend >= divisor) {
      dividend = dividend - divisor;
      quotient = quotient | Unsigned(1);
    }
  }
  return {quotient, dividend};
}

}  // namespace wide

template <bool isSigned>
constexpr auto WideInteger<isSigned>::Divide(WideInteger a, WideInteger b) -> Division {
  const auto magnitude = [](WideInteger number) {
    return wide::Unsigned(number.Negative() ? -number : number);
  };
  const wide::Division division = wide::DivideMagnitudes(magnitude(a), magnitude(b));
  const WideInteger quotient(division.quotient), remainder(division.remainder);
  return {a.Negative() != b.Negative() ? -quotient : quotient,
          a.Negative() ? -remainder : remainder};
}

}  // namespace tamrik::fixed
