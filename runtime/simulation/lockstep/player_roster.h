#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/simulation/lockstep/replay_record.h"

namespace tamrik {

struct TSPlayerInfo {
  PlayerId id = 0;
  std::string name;
};

struct TSPlayer {
  std::shared_ptr<TSPlayerInfo> info;
  /// Those that have really arrived; guesses are never kept here.
  InputsByTick inputs;
  /// Is sent the local inputs, and is taken along by a rollback to a record.
  bool active = true;
  bool sentSyncedStart = false;
  /// Once dropped: the first tick that it takes no part in.
  std::optional<int> dropTick;
  /// Who has asked to drop it since its last input.
  std::set<PlayerId> dropVotes;

  bool IsDropped() const { return dropTick.has_value(); }
};

/// The players of a lockstep game in the order of their ids: what each has sent, and who is still
/// waited for.
class PlayerRoster {
 public:
  /// Fails if the id is taken.
  void Add(PlayerId id, std::string name, bool isLocal);
  /// Makes a dropped player active again, or adds a new one. It stays dropped until `RestartAt`.
  void Repeat(PlayerId id, std::string name);
  /// Each recorded player joins with all its inputs.
  void ApplyRecord(const ReplayRecord& record);

  const std::map<PlayerId, TSPlayer>& All() const { return _players; }
  /// Fails if there is no such player.
  TSPlayer& Get(PlayerId id);
  /// Null on a peer that only watches.
  TSPlayer* Local() { return _localId ? &_players.at(*_localId) : nullptr; }
  const TSPlayer* Local() const { return _localId ? &_players.at(*_localId) : nullptr; }
  std::vector<PlayerId> OtherActiveIds() const;
  bool HaveAllStarted() const;

  /// The first input to arrive for a tick stands; those for confirmed ticks are of no use.
  void AddInputs(const SendWindow& window);
  /// Who is waited for and has no input for the tick.
  std::vector<PlayerId> Lagging(int tick) const;
  /// A player whose input is missing is guessed to do what it did last.
  Step StepAt(int tick) const;
  /// Without guesses: a player whose input is missing has left.
  Step RecordedStepAt(int tick) const;

  /// The newest tick whose step can no longer change; -1 before the first.
  int ConfirmedTick() const { return _confirmedTick; }
  /// Also forgets the inputs that lie more than `keptTicks` before it.
  void Confirm(int tick, int keptTicks);

  /// Drops the player once all the others have voted for it. True if that is now.
  bool VoteToDrop(PlayerId id, PlayerId voterId);
  /// The player takes part for as long as its inputs last, so that peers at different ticks agree
  /// on when it left. False for the local player and one that is dropped already.
  bool Drop(PlayerId id);

  /// Fails unless every active player is in the record.
  void CheckCoveredBy(const ReplayRecord& record) const;
  /// Makes `tick` the next to be confirmed. The active players count as present again, and hold the
  /// record's inputs of the `window` ticks before it and no later ones.
  void RestartAt(int tick, const ReplayRecord& record, int window);

 private:
  std::map<PlayerId, TSPlayer> _players;
  std::optional<PlayerId> _localId;
  int _confirmedTick = -1;
};

}  // namespace tamrik
