#pragma once

#include <tuple>
#include <vector>

#include "platform/physics2d/solver/impact_solver.h"
#include "platform/physics2d/solver/island_solver.h"

namespace tamrik::physics2d {

struct FixtureDefinition {
  Shape shape;
  Surface surface{};
};

struct BodyDefinition {
  BodyType type = BodyType::Dynamic;
  Vector2 position;
  Fixed angle{};
  /// Their densities give the body its mass; a body that gets none weighs 1.
  std::vector<FixtureDefinition> fixtures;
};

/// Two bodies that touch, or of which one is in a sensor of the other.
struct Touch {
  /// What tells one touch from another, and orders them.
  std::tuple<int, int, bool> Pair() const { return {bodyA, bodyB, isSensor}; }

  /// Ids, the smaller first.
  int bodyA = none;
  int bodyB = none;
  bool isSensor = false;
  /// The index of one of their contacts, good until the world changes.
  int contact = none;
};

/// A deterministic 2D world: the same calls give the same bits on every machine.
///
/// Keep ids and keys, not references: those last only until something is added, removed or
/// restored.
class World {
 public:
  World() = default;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// Ids count from 0 and are not used again, unless a restore takes the world back.
  Body& AddBody(const BodyDefinition& definition);
  /// With its joints. What rested on it wakes.
  void RemoveBody(int id);
  Body* FindBody(int id);

  void SetPose(Body& body, Vector2 position, Fixed angle);
  void SetType(Body& body, BodyType type);
  void SetDisabled(Body& body, bool isDisabled);
  /// Of all its fixtures.
  void SetSurface(Body& body, const Surface& surface);

  /// Fails unless the joint's bodies exist and differ. The fixed kinds take the world as body A.
  JointKey AddJoint(Joint joint);
  /// Fails unless both are revolute or prismatic joints.
  JointKey AddGear(JointKey first, JointKey second, Fixed ratio);
  void RemoveJoint(JointKey key);
  const Joint* FindJoint(JointKey key) const;
  /// For changing a joint's settings: its bodies wake. Null if there is none.
  Joint* EditJoint(JointKey key);

  /// Does nothing unless `seconds` is positive.
  void Step(Fixed seconds);

  /// As of the last step, each pair once, in the order of the ids.
  std::vector<Touch> Touches() const;

  /// Of the motion and sleep of every body and the impulses of every contact. Worlds that have
  /// drifted apart by a single bit all but surely differ in it.
  uint64_t Hash() const;

  const WorldState& State() const { return _state; }
  void Restore(const WorldState& state) { _state = state; }

  WorldSettings settings;

 private:
  void AddFixture(Body& body, const FixtureDefinition& definition);
  void Review(Body& body);
  void Review(const Joint& joint);
  /// Those that tie the body to anything, and the gears that couple them.
  void RemoveJointsOf(int bodyId);
  template <class Predicate>
  void RemoveJointsIf(Predicate isDoomed);

  WorldState _state;
  ContactTracker _tracker{_state, settings};
  IslandSolver _islandSolver{_state, settings};
  ImpactSolver _impactSolver{_state, settings};
};

}  // namespace tamrik::physics2d
