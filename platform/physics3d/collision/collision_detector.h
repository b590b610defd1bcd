#pragma once

#include <vector>

#include "platform/physics3d/bodies/body.h"
#include "platform/physics3d/collision/arbiter.h"
#include "platform/physics3d/roster.h"
#include "platform/physics3d/settings.h"

namespace tamrik::physics3d {

/// Which bodies are near each other, and their contacts.
struct Collisions {
  BroadPhase broadPhase;

  /// In the order of their bodies' ids.
  std::vector<Arbiter> arbiters;
};

/// Brings a world's collisions up to date at the start of a step. It keeps only working memory.
class CollisionDetector {
 public:
  CollisionDetector(const Roster<Body>& bodies, const WorldSettings& settings)
      : _bodies(bodies), _settings(settings) {}

  /// `exempt` are pairs of ids, in ascending order, that pass through each other.
  void Detect(Collisions& collisions, const std::vector<Pair>& exempt, Fixed seconds);

  /// The arbiters that the last `Detect` dropped.
  const std::vector<Arbiter>& Ended() const { return _ended; }

 private:
  /// How far a body may get in this step: as a whole, and any of its points by turning.
  struct Sweep {
    Vector3 shift;
    Fixed swing;
  };

  /// A shape's turning reach, which costs a root, kept for the shape that the body had last.
  struct Reach {
    Shape shape;
    Fixed reach;
  };

  void UpdateBoxes(Fixed seconds);
  /// Into `sweep`, which stays at rest for a static body or without speculative contacts.
  void MeasureSweep(const BodyState& body, Fixed seconds, Reach& reach, Sweep& sweep) const;
  bool CanMeet(const Body& first, const Body& second) const;

  /// Adds the pair's arbiter to `_current` if it has any contacts, and says so.
  bool Examine(Pair indices, const Arbiter* previous);

  const Roster<Body>& _bodies;
  const WorldSettings& _settings;
  std::vector<BoundingBox> _boxes;
  std::vector<Sweep> _sweeps;
  std::vector<Reach> _reaches;
  std::vector<Arbiter> _current, _ended;
};

}  // namespace tamrik::physics3d
