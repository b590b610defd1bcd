/*
 * Compares the portable 128-bit integer with the compiler's built-in one, bit for bit, and is
 * compiled only where the built-in type exists. Values are carried between the two types as pairs
 * of 64-bit halves, and a list of hard cases is combined pair by pair through the operators.
 * Wherever signed arithmetic could overflow, the expected value is computed unsigned, since
 * unsigned arithmetic wraps by definition. The last test repeats the fixed-point division and a
 * compile-time literal with the portable type.
 */
#include "platform/fixed/wide_integer.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/fixed/fixed.h"

#ifdef __SIZEOF_INT128__

namespace tamrik::fixed {
namespace {

// __extension__ keeps pedantic builds from warning about the non-standard type.
__extension__ using Builtin = __int128;
__extension__ using BuiltinUnsigned = unsigned __int128;
using Wide = WideInteger<true>;
using WideUnsigned = WideInteger<false>;

Wide ToWide(Builtin value) {
  // Going through the unsigned type makes the right shift bring in zeros, so the high half holds
  // plain bits for negative values too.
  const auto bits = static_cast<BuiltinUnsigned>(value);
  return Wide::FromHalves(static_cast<uint64_t>(bits >> 64), static_cast<uint64_t>(bits));
}

Builtin ToBuiltin(Wide value) {
  return static_cast<Builtin>((BuiltinUnsigned{value.High()} << 64) | value.Low());
}

/// The streams print no built-in wide integer, so a mismatch shows both in hexadecimal halves.
testing::AssertionResult Same(Wide actual, Builtin expected) {
  if (ToBuiltin(actual) == expected) return testing::AssertionSuccess();
  const Wide wanted = ToWide(expected);
  return testing::AssertionFailure() << std::hex << actual.High() << ":" << actual.Low()
                                     << " instead of " << wanted.High() << ":" << wanted.Low();
}

/// The extremes, both signs, the edges of each 32-bit and 64-bit half, and what the fixed-point
/// code makes: products of two raw values and raw values shifted up by the fraction.
std::vector<Builtin> HardCases() {
  std::vector<Builtin> cases;
  // All ones shifted right by one, which is 2^127 - 1, the largest signed value.
  const auto most = static_cast<Builtin>(~BuiltinUnsigned{0} >> 1);
  for (const Builtin base : {Builtin{0}, Builtin{1}, Builtin{2}, Builtin{3}, Builtin{7}, most}) {
    // For the largest base, -base - 1 is the smallest value, -2^127, reached without overflow.
    cases.insert(cases.end(), {base, -base, base - 1, -base - 1});
  }
  // The bits are 31, 63 and 95, so the edges are 2^31, 2^32, 2^63, 2^64, 2^95 and 2^96. Their
  // neighbours force carries and borrows across the halves.
  for (int bit = 31; bit < 127; bit += 32) {
    for (const Builtin edge : {Builtin{1} << bit, Builtin{1} << (bit + 1)}) {
      cases.insert(cases.end(), {edge, edge - 1, edge + 1, -edge, -edge + 1, -edge - 1});
    }
  }
  std::mt19937_64 random(3);
  for (int i = 0; i < 200; ++i) {
    // The shifts bind looser than %, so the counts are i % 64 and (i * 7) % 64. As 7 and 64 share
    // no factor, b also runs through all sizes but pairs them differently: at i = 10 the shifts
    // are 10 and 6.
    const auto a = static_cast<int64_t>(random()) >> i % 64,
               b = static_cast<int64_t>(random()) >> i * 7 % 64;
    cases.insert(cases.end(), {Builtin{a}, Builtin{a} * b, Builtin{a} << 32, Builtin{b} << 32});
  }
  return cases;
}

TEST(WideInteger, GivesTheBitsOfTheBuiltInType) {
  const auto cases = HardCases();
  for (const Builtin a : cases) {
    const Wide wideA = ToWide(a);
    // Negating the smallest value would overflow the signed type; unsigned, it wraps back to
    // itself.
    ASSERT_TRUE(Same(-wideA, static_cast<Builtin>(-static_cast<BuiltinUnsigned>(a)))) << "-a";
    // The counts sit on and beside the 32-bit and 64-bit borders, where bits start to cross from
    // one half to the other. A count of 0 is included because code that shifts by 64 - count would
    // then shift by a full word, which is undefined.
    for (const int shift : {0, 1, 31, 32, 33, 63, 64, 65, 96, 126, 127}) {
      ASSERT_TRUE(Same(wideA >> shift, a >> shift)) << shift;
      ASSERT_TRUE(
          Same(wideA << shift, static_cast<Builtin>(static_cast<BuiltinUnsigned>(a) << shift)))
          << shift;
      const auto unsignedA = static_cast<BuiltinUnsigned>(a);
      // The unsigned shift fills with zeros where the signed one above repeats the sign bit. The
      // result goes back to Wide only because Same compares signed values.
      ASSERT_TRUE(Same(Wide(WideUnsigned(wideA) >> shift), unsignedA >> shift)) << shift;
    }
    for (const Builtin b : cases) {
      const Wide wideB = ToWide(b);
      const auto bitsA = static_cast<BuiltinUnsigned>(a), bitsB = static_cast<BuiltinUnsigned>(b);
      ASSERT_TRUE(Same(wideA + wideB, static_cast<Builtin>(bitsA + bitsB)));
      ASSERT_TRUE(Same(wideA - wideB, static_cast<Builtin>(bitsA - bitsB)));
      ASSERT_TRUE(Same(wideA * wideB, static_cast<Builtin>(bitsA * bitsB)));
      ASSERT_EQ(wideA < wideB, a < b);
      // The two orders differ when the signs do: -1 is below 0 as a signed value but is the
      // largest unsigned one.
      ASSERT_EQ(WideUnsigned(wideA) < WideUnsigned(wideB), bitsA < bitsB);
      // Division by zero is undefined for the built-in type, so there is nothing to compare with.
      if (b == 0) continue;
      ASSERT_TRUE(Same(Wide(WideUnsigned(wideA) / WideUnsigned(wideB)), bitsA / bitsB));
      ASSERT_TRUE(Same(Wide(WideUnsigned(wideA) % WideUnsigned(wideB)), bitsA % bitsB));
      if (b == -1) continue;  // The smallest number over -1 is undefined for the built-in type.
      ASSERT_TRUE(Same(wideA / wideB, a / b));
      ASSERT_TRUE(Same(wideA % wideB, a % b));
    }
  }
}

TEST(WideInteger, ConvertsAsTheBuiltInTypeDoes) {
  EXPECT_TRUE(Same(Wide(int64_t{-5}), -5));
  // An unsigned source must not be sign-extended: the high half stays 0, whereas -5 above fills it
  // with ones.
  EXPECT_TRUE(Same(Wide(uint64_t{0xFFFFFFFFFFFFFFFF}), Builtin{0xFFFFFFFFFFFFFFFF}));
  EXPECT_EQ(static_cast<int64_t>(ToWide(Builtin{-3} << 64 | 9)), 9);
  // Only the low 32 bits, 0x80000000, are kept, and as a signed number they are INT32_MIN.
  EXPECT_EQ(static_cast<int32_t>(ToWide(Builtin{0x180000000})), INT32_MIN);
  // The low half is 0 here, so the test for non-zero has to look at both halves.
  EXPECT_TRUE(static_cast<bool>(ToWide(Builtin{1} << 100)));
  EXPECT_FALSE(static_cast<bool>(Wide()));
}

// The fixed-point arithmetic through the portable type, for a Q31.32 quotient of a tiny divisor,
// and the literals that are worked out at compile time.
TEST(WideInteger, ServesTheFixedPointQuotient) {
  const auto quotient = [](int64_t a, int64_t b) {
    // The dividend is shifted before the division to keep 32 fraction bits. INT64_MAX over 1 then
    // needs 95 bits, and the cast keeps the low 64 of them, giving -2^32.
    return static_cast<int64_t>((Wide(a) << 32) / Wide(b));
  };
  for (const int64_t a : {INT64_MAX, INT64_MIN + 1, int64_t{1} << 40, int64_t{-7}, int64_t{1}}) {
    for (const int64_t b :
         {int64_t{1}, int64_t{-1}, int64_t{3}, int64_t{-0x100000001}, INT64_MAX}) {
      ASSERT_EQ(quotient(a, b), static_cast<int64_t>((Builtin{a} << 32) / b)) << a << " / " << b;
    }
  }
  constexpr auto digits = WideUnsigned(314159) << 32;
  // Being checked by static_assert, the shift and the division must work in constant expressions:
  // 314159 * 2^32 / 100000, cut to an integer, is the raw value of 3.14159.
  static_assert(static_cast<int64_t>(digits / WideUnsigned(100000)) == (3.14159_fx).Raw());
}

}  // namespace
}  // namespace tamrik::fixed

#endif
