#pragma once

#include <compare>
#include <concepts>
#include <cstdint>

#include "platform/fixed/wide_integer.h"

namespace tamrik::fixed {

// Both give the same bits; the built-in type is quicker where the target has one. Defining
// TAMRIK_PORTABLE_WIDE_INTEGERS builds the other path on such a target too.
#if defined(__SIZEOF_INT128__) && !defined(TAMRIK_PORTABLE_WIDE_INTEGERS)
__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;
#else
using Int128 = WideInteger<true>;
using UInt128 = WideInteger<false>;
#endif

/// A Q31.32 number: `Raw()` / 2^32. The same calculation gives the same bits on every machine.
///
/// All arithmetic wraps. A product rounds toward minus infinity and a quotient toward zero;
/// division by zero gives `Largest()`. Integers convert by themselves; write other constants as
/// `0.05_fx`.
class Fixed {
 public:
  static constexpr int fractionBits = 32;

  constexpr Fixed() = default;
  constexpr Fixed(int32_t whole) : _raw(int64_t{whole} << fractionBits) {}
  Fixed(std::floating_point auto) = delete;

  static constexpr Fixed FromRaw(int64_t raw) {
    Fixed number;
    number._raw = raw;
    return number;
  }

  /// Toward zero. What does not fit gives the nearest value that does, and NaN gives 0.
  static constexpr Fixed FromFloat(float value) {
    if (value >= 0x1p31f) return Largest();
    if (value <= -0x1p31f) return Smallest();
    return value == value ? FromRaw(static_cast<int64_t>(value * 0x1p32f)) : Fixed();
  }

  static constexpr Fixed Largest() { return FromRaw(INT64_MAX); }
  static constexpr Fixed Smallest() { return FromRaw(INT64_MIN); }

  constexpr int64_t Raw() const { return _raw; }

  /// Toward minus infinity.
  constexpr int32_t ToInt() const { return static_cast<int32_t>(_raw >> fractionBits); }
  constexpr float ToFloat() const { return static_cast<float>(_raw) * 0x1p-32f; }
  constexpr double ToDouble() const { return static_cast<double>(_raw) * 0x1p-32; }

  friend constexpr bool operator==(Fixed a, Fixed b) { return a._raw == b._raw; }
  friend constexpr bool operator<(Fixed a, Fixed b) { return a._raw < b._raw; }
  friend constexpr bool operator>(Fixed a, Fixed b) { return a._raw > b._raw; }
  friend constexpr bool operator<=(Fixed a, Fixed b) { return a._raw <= b._raw; }
  friend constexpr bool operator>=(Fixed a, Fixed b) { return a._raw >= b._raw; }
  friend constexpr auto operator<=>(Fixed a, Fixed b) { return a._raw <=> b._raw; }

  friend constexpr Fixed operator+(Fixed a, Fixed b) { return Wrap(a.Bits() + b.Bits()); }
  friend constexpr Fixed operator-(Fixed a, Fixed b) { return Wrap(a.Bits() - b.Bits()); }
  constexpr Fixed operator-() const { return Wrap(0 - Bits()); }

  friend constexpr Fixed operator*(Fixed a, Fixed b) {
    return FromRaw(static_cast<int64_t>((Int128{a._raw} * b._raw) >> fractionBits));
  }

  friend constexpr Fixed operator/(Fixed a, Fixed b) {
    if (b._raw == 0) return Largest();
    const uint64_t magnitude = a.Magnitude();
    // Under 1, the shifted dividend fits in 64 bits, where the same quotient needs no wide
    // division.
    const uint64_t size =
        magnitude >> fractionBits == 0
            ? (magnitude << fractionBits) / b.Magnitude()
            : static_cast<uint64_t>((UInt128{magnitude} << fractionBits) / b.Magnitude());
    return Wrap((a._raw < 0) == (b._raw < 0) ? size : 0 - size);
  }

  /// What `a / b` would give if `b` were converted first, without the wide division.
  template <std::same_as<int32_t> Whole>
  friend constexpr Fixed operator/(Fixed a, Whole b) {
    if (b == 0) return Largest();
    return b == -1 ? -a : FromRaw(a._raw / b);
  }

  /// Has the sign of `a`; 0 when `b` is.
  friend constexpr Fixed operator%(Fixed a, Fixed b) {
    return b._raw == 0 || b._raw == -1 ? Fixed() : FromRaw(a._raw % b._raw);
  }

  constexpr Fixed& operator+=(Fixed other) { return *this = *this + other; }
  constexpr Fixed& operator-=(Fixed other) { return *this = *this - other; }
  constexpr Fixed& operator*=(Fixed other) { return *this = *this * other; }
  constexpr Fixed& operator/=(Fixed other) { return *this = *this / other; }

 private:
  static constexpr Fixed Wrap(uint64_t bits) { return FromRaw(static_cast<int64_t>(bits)); }
  constexpr uint64_t Bits() const { return static_cast<uint64_t>(_raw); }
  constexpr uint64_t Magnitude() const { return _raw < 0 ? 0 - Bits() : Bits(); }

  int64_t _raw = 0;
};

/// A product that keeps all 64 bits of its fraction, so that a sum of products is rounded once.
class Product {
 public:
  constexpr Product(Fixed a, Fixed b) : _bits(static_cast<UInt128>(Int128{a.Raw()} * b.Raw())) {}

  constexpr Product operator+(Product other) const { return Product(_bits + other._bits); }
  constexpr Product operator-(Product other) const { return Product(_bits - other._bits); }

  constexpr Fixed Rounded() const {
    return Fixed::FromRaw(static_cast<int64_t>(_bits >> Fixed::fractionBits));
  }

  /// For a sum of up to four squares: its root, even where the sum itself is too large or too small
  /// for a `Fixed`. `Largest()` if the root is too large as well.
  Fixed SquareRoot() const;

 private:
  constexpr explicit Product(UInt128 bits) : _bits(bits) {}

  UInt128 _bits;
};

inline namespace literals {

/// The exact decimal value, cut toward zero: `0.1_fx` is not `FromFloat(0.1f)`. No exponents.
consteval Fixed operator""_fx(const char* text) {
  UInt128 digits = 0, scale = 1;
  for (bool inFraction = false; *text; ++text) {
    if (*text == '.') {
      inFraction = true;
    } else {
      if (*text < '0' || *text > '9') throw "not a plain decimal number";
      digits = digits * 10 + (*text - '0');
      if (inFraction) scale *= 10;
    }
  }
  return Fixed::FromRaw(static_cast<int64_t>((digits << Fixed::fractionBits) / scale));
}

}  // namespace literals

constexpr Fixed Abs(Fixed value) { return value < 0 ? -value : value; }
constexpr Fixed Min(Fixed a, Fixed b) { return b < a ? b : a; }
constexpr Fixed Max(Fixed a, Fixed b) { return a < b ? b : a; }

/// `low` wins if the bounds cross.
constexpr Fixed Clamp(Fixed value, Fixed low, Fixed high) { return Max(low, Min(value, high)); }
constexpr int Sign(Fixed value) { return (value > 0) - (value < 0); }
constexpr Fixed Floor(Fixed value) { return value.ToInt(); }

/// 1 / `value`, but 0 for 0: what has no mass to speak of does not move.
constexpr Fixed InverseOrZero(Fixed value) { return value == 0 ? Fixed() : 1 / value; }

/// Rounded down; 0 for a negative number.
inline Fixed Sqrt(Fixed value) { return value > 0 ? Product(value, 1).SquareRoot() : Fixed(); }

}  // namespace tamrik::fixed
