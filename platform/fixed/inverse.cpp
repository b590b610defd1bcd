#include <bit>

#include "platform/fixed/matrix2.h"
#include "platform/fixed/matrix3.h"

namespace tamrik::fixed {
namespace {

/// The power of two that brings a matrix's largest element to about 256. Unscaled, the determinant
/// of a heavy body's inverse mass would vanish and that of a light one's would wrap.
Fixed BalancingFactor(Fixed largest) {
  const int exponent = std::countl_zero(static_cast<uint64_t>(largest.Raw())) + 8;
  return Fixed::FromRaw(int64_t{1} << (exponent < 62 ? exponent : 62));
}

/// `cofactor * factor / determinant`, without losing the product's upper or lower bits.
Fixed Element(Fixed cofactor, Fixed factor, Fixed determinant) {
  return Fixed::FromRaw(
      static_cast<int64_t>(Int128{cofactor.Raw()} * factor.Raw() / determinant.Raw()));
}

}  // namespace

Matrix2 Inverse(const Matrix2& m) {
  const Vector2 largest = Max(Abs(m.x), Abs(m.y));
  const Fixed factor = BalancingFactor(Max(largest.x, largest.y));
  const Matrix2 scaled{m.x * factor, m.y * factor};
  const Fixed determinant = Determinant(scaled);
  if (determinant == 0) return {};

  const auto row = [&](Fixed x, Fixed y) -> Vector2 {
    return {Element(x, factor, determinant), Element(y, factor, determinant)};
  };
  return {row(scaled.y.y, -scaled.x.y), row(-scaled.y.x, scaled.x.x)};
}

Matrix3 Inverse(const Matrix3& m) {
  const Vector3 largest = Max(Abs(m.x), Max(Abs(m.y), Abs(m.z)));
  const Fixed factor = BalancingFactor(Max(largest.x, Max(largest.y, largest.z)));
  const Matrix3 scaled = m * factor;
  const Fixed determinant = Determinant(scaled);
  if (determinant == 0) return {};

  const auto column = [&](const Vector3& a, const Vector3& b) -> Vector3 {
    const Vector3 cofactors = Cross(a, b);
    return {Element(cofactors.x, factor, determinant), Element(cofactors.y, factor, determinant),
            Element(cofactors.z, factor, determinant)};
  };
  return Transposed(
      {column(scaled.y, scaled.z), column(scaled.z, scaled.x), column(scaled.x, scaled.y)});
}

}  // namespace tamrik::fixed
