#pragma once

#include <vector>

#include "runtime/simulation/lockstep/messages.h"

namespace tamrik {

struct PlayerInput {
  PlayerId ownerId;
  SharedInput data;

  bool operator==(const PlayerInput& other) const {
    return ownerId == other.ownerId && (data == other.data || *data == *other.data);
  }
};

/// All that the players bring to one tick, in the order of their ids. Equal steps from equal states
/// lead to equal states.
struct Step {
  int tick = 0;
  std::vector<PlayerInput> inputs{};
  /// Who took part in the tick before and no longer does.
  std::vector<PlayerId> disconnected{};

  bool operator==(const Step&) const = default;
};

}  // namespace tamrik
