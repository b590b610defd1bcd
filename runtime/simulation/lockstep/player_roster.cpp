/*
 * Keeps each player's inputs by tick and works out from them the step to simulate. AddInputs fills
 * the tables, StepAt guesses where there are gaps, and Confirm moves the confirmed tick on and
 * trims what lies far behind it. VoteToDrop and Drop fix the first tick without a player; Repeat
 * followed by RestartAt brings it back. CheckCoveredBy belongs before RestartAt, which clears
 * inputs before it looks players up in the record.
 */
#include "runtime/simulation/lockstep/player_roster.h"

#include <algorithm>

#include "platform/base/log.h"

namespace tamrik {
namespace {

const SharedInput& LatestInput(const InputsByTick& inputs, int tick) {
  // Finds the first later input, so the one before it is the newest up to the tick. With inputs
  // for 3 and 5, tick 4 gives that of 3, and tick 2 gives the empty input.
  const auto after = inputs.upper_bound(tick);
  return after == inputs.begin() ? EmptyInput() : std::prev(after)->second;
}

}  // namespace

void PlayerRoster::Add(PlayerId id, std::string name, bool isLocal) {
  if (_players.contains(id)) throw Error("there is a player {} already", id);
  _players[id].info = std::make_shared<TSPlayerInfo>(TSPlayerInfo{id, std::move(name)});
  if (isLocal) _localId = id;
}

void PlayerRoster::Repeat(PlayerId id, std::string name) {
  if (!_players.contains(id)) Add(id, std::move(name), false);
  Get(id).active = true;
}

void PlayerRoster::ApplyRecord(const ReplayRecord& record) {
  for (const auto& [id, recorded] : record.players) {
    Repeat(id, recorded.name);
    Get(id).inputs = recorded.inputs;
    Get(id).dropTick.reset();
    if (!_localId) _localId = id;
  }
}

TSPlayer& PlayerRoster::Get(PlayerId id) {
  const auto found = _players.find(id);
  if (found == _players.end()) throw Error("there is no player {}", id);
  return found->second;
}

std::vector<PlayerId> PlayerRoster::OtherActiveIds() const {
  std::vector<PlayerId> ids;
  for (const auto& [id, player] : _players) {
    // Without a local player the comparison with the empty optional is true, so every active id is
    // listed.
    if (player.active && id != _localId) ids.push_back(id);
  }
  return ids;
}

bool PlayerRoster::HaveAllStarted() const {
  return std::ranges::all_of(_players, [&](const auto& entry) {
    return entry.first == _localId || entry.second.sentSyncedStart || entry.second.IsDropped();
  });
}

void PlayerRoster::AddInputs(const SendWindow& window) {
  TSPlayer& owner = Get(window.ownerId);
  int tick = window.tick;
  for (const SharedInput& input : window.inputs) {
    // Inputs run from the newest tick back, so the rest are older still. A window of four from
    // tick 10, with 8 confirmed, can add those for 10 and 9.
    if (tick <= _confirmedTick) break;
    if (owner.inputs.try_emplace(tick--, input).second) owner.dropVotes.clear();
  }
}

std::vector<PlayerId> PlayerRoster::Lagging(int tick) const {
  std::vector<PlayerId> ids;
  for (const auto& [id, player] : _players) {
    if (!player.IsDropped() && !player.inputs.contains(tick)) ids.push_back(id);
  }
  return ids;
}

Step PlayerRoster::StepAt(int tick) const {
  Step step{tick};
  step.inputs.reserve(_players.size());
  for (const auto& [id, player] : _players) {
    // With a drop tick of 7, the player has an input in step 6, is listed as disconnected in step
    // 7 and is absent from step 8 on.
    if (!player.dropTick || tick < *player.dropTick) {
      step.inputs.push_back({id, LatestInput(player.inputs, tick)});
    } else if (tick == *player.dropTick) {
      step.disconnected.push_back(id);
    }
  }
  return step;
}

Step PlayerRoster::RecordedStepAt(int tick) const {
  Step step{tick};
  for (const auto& [id, player] : _players) {
    if (player.inputs.contains(tick)) {
      step.inputs.push_back({id, player.inputs.at(tick)});
    } else if (tick == 0 || player.inputs.contains(tick - 1)) {
      step.disconnected.push_back(id);
    }
  }
  return step;
}

void PlayerRoster::Confirm(int tick, int keptTicks) {
  _confirmedTick = tick;
  for (auto& [id, player] : _players) {
    player.inputs.erase(player.inputs.begin(), player.inputs.lower_bound(tick - keptTicks));
  }
}

bool PlayerRoster::VoteToDrop(PlayerId id, PlayerId voterId) {
  TSPlayer& accused = Get(id);
  accused.dropVotes.insert(voterId);
  // Players already dropped need not vote. AddInputs clears the votes when a new input of the
  // accused arrives, so they must all come during one silence.
  const bool unanimous = std::ranges::all_of(_players, [&](const auto& entry) {
    return entry.first == id || entry.second.IsDropped() || accused.dropVotes.contains(entry.first);
  });
  return unanimous && Drop(id);
}

bool PlayerRoster::Drop(PlayerId id) {
  TSPlayer& player = Get(id);
  if (id == _localId || player.IsDropped()) return false;

  // With tick 10 confirmed and inputs for 11 and 12 but not 13, the drop tick is 13.
  int tick = _confirmedTick + 1;
  while (player.inputs.contains(tick)) ++tick;
  player.dropTick = tick;
  player.active = false;
  LogInfo("Player dropped (stopped sending input)");
  return true;
}

void PlayerRoster::CheckCoveredBy(const ReplayRecord& record) const {
  for (const auto& [id, player] : _players) {
    if (player.active && !record.players.contains(id)) {
      throw Error("the record has no player {}", id);
    }
  }
}

void PlayerRoster::RestartAt(int tick, const ReplayRecord& record, int window) {
  _confirmedTick = tick - 1;
  for (auto& [id, player] : _players) {
    player.inputs.clear();
    player.dropVotes.clear();
    if (!player.active) {
      // Drop sets the tick before it clears the active flag, so there is one to read here. The
      // inputs are gone, so on a restart at 20 a player dropped at 30 now leaves at 20, while one
      // dropped at 15 keeps 15.
      player.dropTick = std::min(*player.dropTick, tick);
      continue;
    }
    player.dropTick.reset();
    for (int earlier = std::max(tick - window, 0); earlier < tick; ++earlier) {
      player.inputs[earlier] = record.GetSendData(id, earlier);
    }
  }
}

}  // namespace tamrik
