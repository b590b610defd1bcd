/*
 * Holds the rosters and collisions a step works on, and turns the body ids kept by arbiters,
 * constraints and motors into positions in `bodies`, the form `BodyAt` takes.
 */
#pragma once

#include "platform/physics3d/collision/collision_detector.h"
#include "platform/physics3d/constraints/constraint.h"
#include "platform/physics3d/constraints/motors.h"

namespace tamrik::physics3d {

/// What a step works on.
struct WorldContents {
  Roster<Body> bodies;
  Roster<Constraint> constraints;
  Roster<Motor> motors;
  Collisions collisions;

  BodyState& BodyAt(int index) const { return bodies[index]->SimulatedState(); }

  /// Where its two bodies are in `bodies`.
  Pair IndicesOf(const Arbiter& arbiter) const {
    return {bodies.IndexOf(arbiter.bodies.first), bodies.IndexOf(arbiter.bodies.second)};
  }
  Pair IndicesOf(const Constraint& constraint) const {
    return {bodies.IndexOf(constraint.Body1()->Id()), bodies.IndexOf(constraint.Body2()->Id())};
  }
  // A motor drives a single body, so both halves of the pair hold the same index.
  Pair IndicesOf(const Motor& motor) const {
    const int index = bodies.IndexOf(motor.entity->Id());
    return {index, index};
  }
};

}  // namespace tamrik::physics3d
