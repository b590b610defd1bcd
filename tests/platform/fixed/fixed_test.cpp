/*
 * Checks the Q31.32 fixed-point numbers, whose raw value is the number times 2^32, against wider
 * integers and floating-point functions. Sample values of all magnitudes feed the scalar tests,
 * while rotations and matrices are tested by applying them to vectors and undoing them.
 * Arithmetic, conversions and roots must match to the last bit; trigonometry and geometry only
 * within a tolerance.
 */
#include "platform/fixed/fixed.h"

#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/fixed/matrix2.h"
#include "platform/fixed/matrix3.h"
#include "platform/fixed/trigonometry.h"

namespace tamrik::fixed {
namespace {

/// The extremes, and numbers of every size and both signs.
std::vector<Fixed> Samples(int perSize) {
  std::vector<Fixed> samples{0, 1, -1, Fixed::FromRaw(1), Fixed::FromRaw(-1)};
  samples.insert(samples.end(), {Fixed::Largest(), Fixed::Smallest()});
  // The fixed seed repeats the same numbers on each run.
  std::mt19937_64 random(1);
  for (int i = 0; i < 63 * perSize; ++i) {
    // The signed shift keeps the sign and cuts the size step by step, from the full 64 bits at
    // shift 0 to two bits at shift 62.
    samples.push_back(Fixed::FromRaw(static_cast<int64_t>(random()) >> i % 63));
  }
  return samples;
}

void ExpectNear(const Vector3& actual, const Vector3& expected, double tolerance = 1e-6) {
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(actual[axis].ToDouble(), expected[axis].ToDouble(), tolerance) << "axis " << axis;
  }
}

TEST(Fixed, ArithmeticMatchesWideIntegersAndWraps) {
  const auto samples = Samples(5);
  for (const Fixed a : samples) {
    for (const Fixed b : samples) {
      const Int128 wideA = a.Raw(), wideB = b.Raw();
      // The narrowing cast keeps the low 64 bits, so overflow is expected to wrap rather than
      // saturate.
      ASSERT_EQ((a + b).Raw(), static_cast<int64_t>(wideA + wideB));
      ASSERT_EQ((a - b).Raw(), static_cast<int64_t>(wideA - wideB));
      // Multiplication rounds down, as the shift does, whereas division below rounds towards zero.
      ASSERT_EQ((a * b).Raw(), static_cast<int64_t>((wideA * wideB) >> 32));
      // Division by zero gives the largest number whatever the sign of a, and the remainder by
      // zero is 0.
      ASSERT_EQ((a / b).Raw(), b == 0 ? INT64_MAX : static_cast<int64_t>((wideA << 32) / wideB));
      ASSERT_EQ((a % b).Raw(), b == 0 ? 0 : static_cast<int64_t>(wideA % wideB));
      // Dividing by an int must equal dividing by the same number as a Fixed, also where a
      // fraction such as 0.5 becomes the int 0.
      ASSERT_EQ(a / b.ToInt(), a / Fixed(b.ToInt()));
    }
  }
}

TEST(Fixed, ConversionsRoundAsPeersExpect) {
  EXPECT_EQ((-19.62_fx).Raw(), -84267258347);
  // 0.1 * 2^32 is 429496729.6, so literals are cut towards zero. The float 0.1f is slightly larger
  // than 0.1 and converts exactly, hence the different raw value on the next line.
  EXPECT_EQ((0.1_fx).Raw(), 429496729);
  EXPECT_EQ(Fixed::FromFloat(0.1f).Raw(), 429496736);
  EXPECT_EQ(Fixed::FromFloat(-0.3f).Raw(), -1288490240);
  // About -0.43 raw steps, which is cut to 0 and not rounded down to -1 step.
  EXPECT_EQ(Fixed::FromFloat(-1e-10f), 0);
  EXPECT_EQ(Fixed::FromFloat(1e20f), Fixed::Largest());
  EXPECT_EQ(Fixed::FromFloat(NAN), 0);
  EXPECT_EQ((0.05_fx).ToFloat(), 0.05f);
  EXPECT_EQ(Fixed::FromRaw(1).ToFloat(), 2.3283064365386963e-10);
  // ToInt rounds down, unlike the conversions from floating point.
  EXPECT_EQ((-0.5_fx).ToInt(), -1);
}

TEST(Fixed, RootsAreRoundedDownExactly) {
  for (const Fixed value : Samples(500)) {
    // With r as the raw root, r * r <= raw * 2^32 < (r + 1) * (r + 1) holds for the rounded-down
    // root alone. A negative value is treated as 0 and must give the root 0.
    const Int128 root = Sqrt(value).Raw(), scaled = Int128{Max(value, 0).Raw()} << 32;
    ASSERT_TRUE(root * root <= scaled && scaled < (root + 1) * (root + 1)) << value.Raw();
    // The smallest number has no positive counterpart. For the others the length must be exact
    // even where the square would not fit into a Fixed.
    if (value != Fixed::Smallest()) {
      ASSERT_EQ(Length(Vector2{value, 0}), Abs(value));
    }
  }
}

TEST(Fixed, TrigonometryMatchesTheTrueValues) {
  // Atan2 takes each sample with the one before it, which mixes signs and sizes, beginning with
  // (0, 1) and (1, 0).
  Fixed previous = 1;
  for (const Fixed value : Samples(100)) {
    const long double exact = value.Raw() * 0x1p-32L;
    ASSERT_NEAR(Sin(value).ToDouble(), std::sin(exact), 1e-8) << exact;
    ASSERT_NEAR(Cos(value).ToDouble(), std::cos(exact), 1e-8) << exact;
    ASSERT_NEAR(Atan2(value, previous).ToDouble(), std::atan2(exact, previous.ToDouble()), 1e-8);
    if (std::abs(exact) <= 1) {
      ASSERT_NEAR(Asin(value).ToDouble(), std::asin(exact), 1e-8) << exact;
      ASSERT_NEAR(Acos(value).ToDouble(), std::acos(exact), 1e-8) << exact;
    }
    previous = value;
  }
}

TEST(Fixed, RotationsAgreeInEveryForm) {
  ExpectNear(Quaternion::FromEulerAngles({0, 90, 0}) * Vector3{0, 0, 1}, {1, 0, 0});
  // The turn about z comes first and takes x to y; the turn about x then takes y to z.
  ExpectNear(Quaternion::FromEulerAngles({90, 0, 90}) * Vector3{1, 0, 0}, {0, 0, 1});

  const Vector3 point{1, -2, 3};
  // The angles include a pitch of 90 degrees, where yaw and roll are no longer independent, turns
  // of 170 degrees, whose matrices have a negative trace (1 + 2 cos 170° is about -0.97), and no
  // turn at all, whose rotation vector has no direction.
  for (const Vector3& degrees :
       {Vector3{10, 20, 30}, {-80, 170, -100}, {90, 40, 0}, {0, 170, 0}, {0, 0, 170}, {}}) {
    const Quaternion rotation = Quaternion::FromEulerAngles(degrees);
    ExpectNear(ToEulerAngles(rotation), degrees, 1e-5);
    ExpectNear(Matrix3::FromRotation(rotation) * point, rotation * point);
    ExpectNear(FromRotationVector(ToRotationVector(rotation)) * point, rotation * point);
    ExpectNear(ToQuaternion(Matrix3::FromRotation(rotation)) * point, rotation * point);
    ExpectNear(Conjugate(rotation) * (rotation * point), point);
  }
}

TEST(Fixed, MatricesOfAnyScaleInvert) {
  // The unscaled 3x3 determinant is 120. At scale 0.0001 it is 1.2e-10, less than one raw step,
  // and at 5000 it is 1.5e13, beyond the range, so an inverse that used the plain determinant
  // would fail at both ends.
  for (const Fixed scale : {0.0001_fx, 1_fx, 5000_fx}) {
    const Matrix3 m = Matrix3{{4, 1, 0}, {2, 5, -1}, {0, 3, 6}} * scale;
    ExpectNear(Inverse(m) * (m * Vector3{1, 2, 3}), {1, 2, 3}, 1e-4);

    const Matrix2 flat{{4 * scale, scale}, {2 * scale, 5 * scale}};
    const Vector2 solved = Inverse(flat) * (flat * Vector2{1, 2});
    ExpectNear({solved.x, solved.y, 0}, {1, 2, 0}, 1e-4);
  }
  // A singular matrix yields a default matrix instead of an error.
  EXPECT_EQ(Inverse(Matrix3::Diagonal({1, 1, 0})), Matrix3());
}

}  // namespace
}  // namespace tamrik::fixed
