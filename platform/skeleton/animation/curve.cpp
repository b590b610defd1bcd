#include "platform/skeleton/animation/curve.h"

namespace tamrik::skeleton {
namespace {

float Bezier(float first, float second, float parameter) {
  const float rest = 1 - parameter;
  return 3 * rest * parameter * (rest * first + parameter * second) +
         parameter * parameter * parameter;
}

}  // namespace

float Curve::operator()(float time) const {
  if (kind == Kind::Linear) return time;
  if (kind == Kind::Stepped) return 0;

  // Time never runs backwards along the curve, so its parameter can be found a bit at a time.
  float parameter = 0;
  for (float step = 0.5f; step > 1e-5f; step /= 2) {
    if (Bezier(first.x, second.x, parameter + step) <= time) parameter += step;
  }
  return Bezier(first.y, second.y, parameter);
}

}  // namespace tamrik::skeleton
