#include "platform/fixed/trigonometry.h"

#include <array>

namespace tamrik::fixed {
namespace {

// The series are summed in Q1.62, so that their rounding errors stay out of the result.
using Fine = int64_t;
constexpr int fineBits = 62;
constexpr Fine fineOne = Fine{1} << fineBits;
constexpr Fine fineHalfPi = 0x6487ED5110B4611A;

constexpr Fine Multiply(Fine a, Fine b) { return static_cast<Fine>((Int128{a} * b) >> fineBits); }

constexpr Fixed ToNearestFixed(Int128 fine) {
  constexpr int extraBits = fineBits - Fixed::fractionBits;
  return Fixed::FromRaw(static_cast<int64_t>((fine + (1 << (extraBits - 1))) >> extraBits));
}

/// The first terms of x / divisor(1) - x^3 / divisor(3) + x^5 / divisor(5) - ...
template <int terms>
class OddSeries {
 public:
  constexpr explicit OddSeries(int64_t (*divisor)(int power)) {
    for (int term = 0; term < terms; ++term) _factors[term] = fineOne / divisor(2 * term + 1);
  }

  /// For x from 0 to 1.
  Fine At(Fine x) const {
    const Fine square = Multiply(x, x);
    Fine sum = 0;
    for (int term = terms - 1; term >= 0; --term) sum = _factors[term] - Multiply(square, sum);
    return Multiply(x, sum);
  }

 private:
  std::array<Fine, terms> _factors{};
};

constexpr int64_t Factorial(int n) { return n < 2 ? 1 : n * Factorial(n - 1); }

constexpr OddSeries<6> sineSeries(Factorial);
constexpr OddSeries<13> arcTangentSeries([](int power) -> int64_t { return power; });

/// The angle as a fraction of a turn in 64 bits, from which whole turns drop out by themselves.
uint64_t ToTurns(Fixed angle) {
  constexpr int64_t turnsPerRadian = 0x28BE60DB9391054A;
  return static_cast<uint64_t>((Int128{angle.Raw()} * turnsPerRadian) >> Fixed::fractionBits);
}

constexpr uint64_t quarterTurn = uint64_t{1} << 62;

Fixed SineOfTurns(uint64_t turns) {
  const bool negative = turns >= 2 * quarterTurn;
  turns %= 2 * quarterTurn;
  if (turns > quarterTurn) turns = 2 * quarterTurn - turns;

  // sin 3x = 3 sin x - 4 sin^3 x keeps the series short and its square within range.
  const Fine third = sineSeries.At(Multiply(static_cast<Fine>(turns), fineHalfPi / 3));
  const Fine cube = Multiply(third, Multiply(third, third));
  const Fixed sine = ToNearestFixed(3 * Int128{third} - 4 * Int128{cube});
  return negative ? -sine : sine;
}

/// The angle of (x, y) for 0 <= y <= x, x not 0.
Fine FirstOctantAngle(Int128 y, Int128 x) {
  const auto angleOf = [](Int128 rise, Int128 run) {
    return arcTangentSeries.At(static_cast<Fine>((rise << fineBits) / run));
  };
  // The series is slow near the diagonal, so measure from the diagonal there.
  return 12 * y > 5 * x ? fineHalfPi / 2 - angleOf(x - y, x + y) : angleOf(y, x);
}

Int128 Magnitude(Fixed value) { return value < 0 ? -Int128{value.Raw()} : value.Raw(); }

Fixed OtherLeg(Fixed leg) { return Product(1 - leg, 1 + leg).SquareRoot(); }

}  // namespace

Fixed Sin(Fixed angle) { return SineOfTurns(ToTurns(angle)); }

Fixed Cos(Fixed angle) { return SineOfTurns(ToTurns(angle) + quarterTurn); }

Fixed Atan2(Fixed y, Fixed x) {
  if (x == 0 && y == 0) return 0;
  const Int128 rise = Magnitude(y), run = Magnitude(x);
  Int128 angle =
      rise <= run ? FirstOctantAngle(rise, run) : fineHalfPi - FirstOctantAngle(run, rise);
  if (x < 0) angle = 2 * Int128{fineHalfPi} - angle;
  return y < 0 ? -ToNearestFixed(angle) : ToNearestFixed(angle);
}

Fixed Asin(Fixed sine) {
  sine = Clamp(sine, -1, 1);
  return Atan2(sine, OtherLeg(sine));
}

Fixed Acos(Fixed cosine) {
  cosine = Clamp(cosine, -1, 1);
  return Atan2(OtherLeg(cosine), cosine);
}

}  // namespace tamrik::fixed
