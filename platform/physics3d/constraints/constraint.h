#pragma once

#include <memory>

#include "platform/physics3d/bodies/body.h"
#include "platform/physics3d/constraints/constraint_kinds.h"

namespace tamrik::physics3d {

/// Ties two bodies together; to tie one to the world, make the other static. It can join a world
/// once both bodies have, and leaves when either does.
class Constraint : public WorldObject {
 public:
  const std::shared_ptr<Body>& Body1() const { return _body1; }
  const std::shared_ptr<Body>& Body2() const { return _body2; }

  const ConstraintState& State() const { return _state; }

  /// For the world's own use: wakes nothing. The kind must stay the same.
  ConstraintState& SimulatedState() { return _state; }

  /// Whether neither body is disabled.
  bool IsInForce() const { return !_body1->State().disabled && !_body2->State().disabled; }

  void WakeBodies();

 protected:
  /// Fails unless these are two different bodies.
  Constraint(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2);

 private:
  std::shared_ptr<Body> _body1, _body2;
  ConstraintState _state;
};

/// A constraint of one of the kinds in `ConstraintState`.
template <class Kind>
class ConstraintOf final : public Constraint {
 public:
  /// `placement` is what `Kind::Between` takes after the two poses.
  template <class... Placement>
  ConstraintOf(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2,
               const Placement&... placement)
      : Constraint(std::move(body1), std::move(body2)) {
    SimulatedState() = Kind::Between(Body1()->State().pose, Body2()->State().pose, placement...);
  }

  const Kind& State() const { return std::get<Kind>(Constraint::State()); }

  Kind& Edit() {
    WakeBodies();
    return std::get<Kind>(SimulatedState());
  }
};

}  // namespace tamrik::physics3d
