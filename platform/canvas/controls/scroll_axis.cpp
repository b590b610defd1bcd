/*
 * Works out where content may stand along one axis and how it gets there. Positions run down from
 * highest to lowest while the normalised value rises from 0 to 1. Overshoot gives the signed
 * distance past an end, and both Dragged and Coast choose their branch by it. Nothing is kept
 * between calls: position and velocity belong to the caller.
 */
#include "platform/canvas/controls/scroll_axis.h"

#include <algorithm>
#include <cmath>

namespace tamrik::canvas {
namespace {

constexpr float restingSpeed = 1;
constexpr float restingDistance = 0.1f;

/// A critically damped spring, solved exactly so that long frames do no harm.
void SpringBack(float& overshoot, float& velocity, float seconds, float elasticity) {
  // The lower bound keeps an elasticity of 0 from dividing by zero. At 0.1 the rate is 20, and
  // content at rest 100 units out is about 41 out after 0.1 seconds.
  const float rate = 2 / std::max(elasticity, 1e-3f);
  const float drift = (velocity + rate * overshoot) * seconds;
  const float decay = std::exp(-rate * seconds);
  overshoot = (overshoot + drift) * decay;
  velocity = (velocity - rate * drift) * decay;
  if (std::abs(overshoot) < restingDistance) overshoot = velocity = 0;
}

}  // namespace

float ScrollAxis::Normalized(float position) const {
  if (highest <= lowest) return position < highest ? 1 : 0;
  return (static_cast<double>(highest) - position) / (static_cast<double>(highest) - lowest);
}

float ScrollAxis::PositionAt(float normalized) const {
  return std::lerp(highest, lowest, normalized);
}

float ScrollAxis::Overshoot(float position) const {
  return position < lowest ? position - lowest : std::max(position - highest, 0.0f);
}

// With a view of 400, elastic content pulled 100 past an end shows about 44 past it, and pulled
// 800 it shows 200.
float ScrollAxis::Dragged(float position, const ScrollSettings& settings) const {
  const float overshoot = Overshoot(position);
  if (overshoot == 0 || settings.movementType == MovementType::Unrestricted) return position;
  const float end = overshoot < 0 ? lowest : highest;
  if (settings.movementType == MovementType::Clamped || viewSize <= 0) return end;
  // Half the finger's way at first, and never more than the view's size.
  return end + overshoot * viewSize / (2 * viewSize + std::abs(overshoot));
}

void ScrollAxis::Coast(float& position, float& velocity, float seconds,
                       const ScrollSettings& settings) const {
  float overshoot = Overshoot(position);
  if (overshoot != 0 && settings.movementType == MovementType::Elastic) {
    const float end = overshoot < 0 ? lowest : highest;
    SpringBack(overshoot, velocity, seconds, settings.elasticity);
    // Far from the origin a float cannot take the spring's last small steps.
    const bool isStuck = end + overshoot == position && std::abs(velocity) < restingSpeed;
    position = isStuck ? end : end + overshoot;
    return;
  }
  // The power makes the slowdown independent of the frame length: at 0.135 a speed of 1000 falls
  // to 135 in a second, in however many frames.
  velocity *= std::pow(std::clamp(settings.decelerationRate, 0.0f, 1.0f), seconds);
  if (!settings.inertia || std::abs(velocity) < restingSpeed) {
    velocity = 0;
  }
  position += velocity * seconds;
  // Elastic content may cross an end here, and the spring takes it up in the next call.
  if (settings.movementType == MovementType::Clamped && Overshoot(position) != 0) {
    position = Dragged(position, settings);
    velocity = 0;
  }
}

}  // namespace tamrik::canvas
