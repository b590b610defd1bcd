#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/physics3d/world_contents.h"

namespace tamrik::physics3d {

/// The state of a world at one moment, which shares in the bodies and constraints that were there.
/// Cloning into the same one again reuses its memory.
struct WorldClone {
  /// For whoever takes the clone to fill in; it travels with snapshots.
  std::optional<std::string> checksum{};

  Roster<Body> bodies{};
  Roster<Constraint> constraints{};

  /// In the order of the rosters.
  std::vector<BodyState> bodyStates{};
  std::vector<ConstraintState> constraintStates{};

  /// The ids that each constraint's two bodies had.
  std::vector<Pair> constraintBodies{};

  Collisions collisions{};

  /// What the contacts were made under. Snapshots record it; restoring does not apply it.
  ContactSettings contactSettings{};
};

}  // namespace tamrik::physics3d
