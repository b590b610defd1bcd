#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics3d/world.h"

namespace tamrik::fixed {
class StateFields;
}

namespace tamrik::physics3d {

/// A clone laid out as its JSON is, with everything named by id.
struct Snapshot {
  struct BodyEntry {
    int id = 0;
    BodyState state;
    std::vector<int> connections{}, constraints{};
  };

  struct ConstraintEntry {
    int id = 0;
    Pair bodies;
    ConstraintState state;
  };

  struct IslandEntry {
    std::vector<int> bodies;
    std::vector<Pair> arbiters;
    std::vector<int> constraints;
  };

  struct SweepEntry {
    bool begin = false;
    int axis = 0;
    int body = 0;
  };

  std::optional<std::string> checksum;
  std::vector<BodyEntry> bodies{};
  std::vector<ConstraintEntry> constraints{};
  std::vector<Arbiter> arbiters{}, triggerArbiters{};

  /// The arbiters whose meeting has been reported.
  std::vector<Arbiter> reported{}, reportedTriggers{};

  int bodyCount = 0, constraintCount = 0;
  ContactSettings contactSettings;

  // These, and a body's connections and constraints, follow from the rest. A load only checks the
  // ids in them, so no text can make them disagree with it.
  std::vector<IslandEntry> islands{};
  std::vector<int> sweptBodies{};
  std::array<std::vector<SweepEntry>, 3> axes{};
  std::vector<Pair> overlaps{};

  /// Whether a load replaced the list, whose ids then are those of the live world.
  bool bodiesWereRead = false, constraintsWereRead = false;
};

/// Reading needs the `live` world: each body and constraint starts out as it is there.
void ListFields(fixed::StateFields& fields, Snapshot& snapshot, const World* live);

}  // namespace tamrik::physics3d
