/*
 * Works out how readily a body turns: the inverse inertia about its own axes, and from it the
 * response in world space.
 */
#include "platform/physics3d/bodies/body_state.h"

namespace tamrik::physics3d {

Matrix3 BodyState::AngularResponse() const {
  if (!IsDynamic()) return {};
  const Matrix3& turn = pose.orientation;
  // Times 1, as for every free axis, a number keeps its bits.
  const Matrix3 axes = (freeze & FreezeRotation) == 0 ? turn : [&] {
    // Zeroing a frozen axis's row clears its row and column in the result, so impulses cause no
    // turn about it.
    const Vector3 free = FreeToTurn();
    return Matrix3{turn.x * free.x, turn.y * free.y, turn.z * free.z};
  }();
  return {axes * Scale(axes.x, inverseInertia), axes * Scale(axes.y, inverseInertia),
          axes * Scale(axes.z, inverseInertia)};
}

void BodyState::UpdateMassProperties() {
  inverseMass = InverseOrZero(mass);
  const Vector3 unitInertia = shape.UnitInertia();
  for (int axis = 0; axis < 3; ++axis) {
    // An axis without inertia gets 0 instead of a division by zero.
    inverseInertia[axis] = unitInertia[axis] > 0 ? inverseMass / unitInertia[axis] : Fixed();
  }
}

}  // namespace tamrik::physics3d
