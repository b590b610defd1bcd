/*
 * Checks the pair of bodies that a constraint ties together, and wakes those that can move.
 */
#include "platform/physics3d/constraints/constraint.h"

#include "platform/base/error.h"

namespace tamrik::physics3d {

Constraint::Constraint(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2)
    : _body1(std::move(body1)), _body2(std::move(body2)) {
  // Tests the members, because the parameters are already moved from and null here.
  if (!_body1 || !_body2 || _body1 == _body2) {
    throw Error("a constraint needs two different bodies");
  }
}

void Constraint::WakeBodies() {
  for (Body* body : {_body1.get(), _body2.get()}) {
    if (!body->State().isStatic) body->SimulatedState().Wake();
  }
}

}  // namespace tamrik::physics3d
