#pragma once

#include <optional>
#include <vector>

#include "runtime/simulation/lockstep/input_data.h"

namespace tamrik {

using PlayerId = uint8_t;

/// Some eight months at 50 ticks a second, and far enough from the largest `int` to add windows to.
constexpr int maxTick = 1 << 30;

constexpr uint8_t SYNCED_GAME_START_CODE = 196;
constexpr uint8_t SIMULATION_CODE = 197;
constexpr uint8_t CHECKSUM_CODE = 198;
constexpr uint8_t SEND_CODE = 199;

/// The one byte of a `SIMULATION_CODE` message.
enum class SimulationCommand : char { Pause = 0, Run = 1, End = 3 };

/// The message of `SYNCED_GAME_START_CODE` and of `CHECKSUM_CODE`.
struct SyncedInfo {
  static constexpr size_t checksumLength = 32;

  std::string Encode() const;
  static SyncedInfo Decode(std::string_view bytes);

  PlayerId playerId = 0;
  int tick = 0;
  std::string checksum;
};

/// The message of `SEND_CODE`: a player's latest inputs.
struct SendWindow {
  std::string Encode() const;
  static SendWindow Decode(std::string_view bytes);

  int tick = 0;
  PlayerId ownerId = 0;
  /// The player whom the owner votes to drop.
  std::optional<PlayerId> dropVote{};
  /// For `tick`, `tick - 1` and so on.
  std::vector<SharedInput> inputs{};
};

/// Fails unless it lies from 0 to `maxTick`.
int ReadTick(ByteReader& reader);

}  // namespace tamrik
