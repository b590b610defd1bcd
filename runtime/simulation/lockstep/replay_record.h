#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/base/event.h"
#include "runtime/simulation/lockstep/step.h"

namespace tamrik {

enum class ReplayMode { NO_REPLAY, RECORD_REPLAY, LOAD_REPLAY, ROLLBACK_REPLAY };

enum class SnapshotType {
  /// Each player's last `totalWindow` inputs: enough to go on from.
  PART_SNAPSHOT,
  /// Every input: enough to replay the game.
  ALL_SNAPSHOT
};

/// The players of a game, their inputs and a snapshot of its world.
class ReplayRecord {
 public:
  struct Player {
    std::string name;
    InputsByTick inputs{};
  };

  /// Raised with the record's bytes, its number of players and the engine's raw tick counter.
  static inline Event<const std::string&, int, int> ReplayRecordSave;
  /// The mode that the next engine starts in, and that the next record is loaded for.
  static inline ReplayMode replayMode = ReplayMode::NO_REPLAY;

  /// Raises `ReplayRecordSave`. A failure is logged and goes no further.
  static void SaveRecord(const ReplayRecord& record, SnapshotType type, int tick);

  static std::string ToReplayBytes(const ReplayRecord& record, SnapshotType type);
  static ReplayRecord FromReplayBytes(std::string_view bytes);
  /// Null for bytes that `FromReplayBytes` fails on.
  static std::shared_ptr<ReplayRecord> GetReplayRecord(std::string_view bytes);

  /// Replaces a player of the same id, inputs and all.
  void AddPlayer(PlayerId id, std::string name) { players[id] = {std::move(name)}; }
  /// Adds the step's inputs to those of their owners that are in the record.
  void AddSyncedData(const Step& step);
  /// The owner's input of that tick, empty if it has none. Fails if the owner is not in the record.
  SharedInput GetSendData(PlayerId ownerId, int tick) const;
  void RemoveInputsFrom(int tick);

  void SyncedWorldData(std::string text) { world = std::move(text); }
  const std::string& GetWorldData() const { return world; }
  void SetTotalWindow(int ticks) { totalWindow = ticks; }

  std::map<PlayerId, Player> players;
  /// Not part of the bytes: the engine that is given the record sets it.
  int totalWindow = 0;
  /// Compressed JSON, or empty.
  std::string world;
};

}  // namespace tamrik
