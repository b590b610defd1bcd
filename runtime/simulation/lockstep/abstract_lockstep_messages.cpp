// What a lockstep engine says to its peers, and what it makes of what they say.

#include "platform/base/log.h"
#include "runtime/simulation/lockstep/abstract_lockstep.h"

namespace tamrik {
namespace {

/// How far ahead of the raw tick a message may be: room for a peer that catches up on twenty
/// minutes at 50 ticks a second, and a bound on what a bad peer can make us hold.
constexpr int maxLead = 1 << 16;

void CheckLead(int tick, int rawTick) {
  if (tick - rawTick > maxLead) throw Error("tick {} is too far ahead of tick {}", tick, rawTick);
}

}  // namespace

void AbstractLockstep::Raise(uint8_t code, const std::string& message,
                             const Communicator::Recipients& to) {
  if (IsReplaying()) return;
  // A transport that fails must not leave an update half done.
  Guarded([&] { _communicator->OnRaiseEvent(code, message, true, to); });
}

void AbstractLockstep::Announce(SimulationCommand command) {
  // An end that is asked for again, by a repeated step or a callback of the end itself, is no news.
  if (_simulationState == SimulationState::ENDED) return;
  Raise(SIMULATION_CODE, std::string(1, static_cast<char>(command)));
  Obey(command);
}

SendWindow AbstractLockstep::GetLocalSendData(int tick) const {
  const TSPlayer* local = _players.Local();
  if (!local) throw Error("there is no local player");
  const auto input = local->inputs.find(tick);
  return {tick, local->info->id, {}, {input == local->inputs.end() ? EmptyInput() : input->second}};
}

void AbstractLockstep::SendLocalInputs(std::optional<PlayerId> dropVote) {
  const TSPlayer& local = *_players.Local();
  SendWindow window{_ticks, local.info->id, dropVote};
  for (int tick = _ticks; tick > _ticks - sendWindowTicks && local.inputs.contains(tick); --tick) {
    window.inputs.push_back(local.inputs.at(tick));
  }
  Raise(SEND_CODE, window.Encode(), _players.OtherActiveIds());
}

void AbstractLockstep::SendChecksum(int tick) {
  const std::string checksum = SafeChecksum();
  const bool agreed = _checksums.AddLocal(tick, checksum);
  if (const TSPlayer* local = _players.Local()) {
    Raise(CHECKSUM_CODE, SyncedInfo{local->info->id, tick, checksum}.Encode());
  }
  // Or the slowest peer, to which every checksum comes early, would never learn of a difference.
  if (!agreed) _communicator->OnCheckStepEvent(CheckState::OutOfStep);
}

void AbstractLockstep::Receive(uint8_t code, std::string_view message) {
  switch (code) {
    case SYNCED_GAME_START_CODE:
      _players.Get(SyncedInfo::Decode(message).playerId).sentSyncedStart = true;
      break;
    case SIMULATION_CODE:
      if (!message.empty()) Obey(static_cast<SimulationCommand>(message.front()));
      break;
    case CHECKSUM_CODE:
      ReceiveChecksum(SyncedInfo::Decode(message));
      break;
    case SEND_CODE:
      ReceiveInputs(SendWindow::Decode(message));
      break;
  }
}

void AbstractLockstep::ReceiveChecksum(const SyncedInfo& info) {
  CheckLead(info.tick, _ticks);
  if (!_players.Get(info.playerId).IsDropped()) _checksums.Compare(info);
  _communicator->OnCheckStepEvent(ChecksumOk() ? CheckState::InStep : CheckState::OutOfStep);
}

void AbstractLockstep::ReceiveInputs(const SendWindow& window) {
  CheckLead(window.tick, _ticks);
  TSPlayer& owner = _players.Get(window.ownerId);
  if (window.dropVote) _players.Get(*window.dropVote);
  if (owner.IsDropped()) return;

  // Its start message may have gone out before this peer was listening.
  owner.sentSyncedStart = true;
  _players.AddInputs(window);
  if (window.dropVote) CountDropVote(*window.dropVote, window.ownerId);
}

void AbstractLockstep::CountDropVote(PlayerId id, PlayerId voterId) {
  if (_players.VoteToDrop(id, voterId)) _stats.panic->count = 0;
}

}  // namespace tamrik
