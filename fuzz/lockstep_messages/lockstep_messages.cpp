// An input is what the other peers of a game say to player 1: the first byte picks the windows and
// the number of players, and then each message is a code, a length byte and its bytes. A code byte
// of 0 to 15 lets that many updates pass instead.

#include "fuzz/lockstep_peer.h"
#include "fuzz/target.h"

namespace tamrik::fuzz {

void Run(std::string_view input) {
  ByteReader reader(input);
  const auto setup = reader.Read<uint8_t>();
  ReplayRecord::replayMode = (setup & 4) != 0 ? ReplayMode::RECORD_REPLAY : ReplayMode::NO_REPLAY;
  Peer peer(1, 2 + (setup >> 3) % 3, (setup & 1) != 0 ? rollbackWindows : plainWindows);
  if ((setup & 2) != 0) peer.engine->SetReplayMode(ReplayMode::RECORD_REPLAY);

  while (reader.Remaining() > 0) {
    const auto code = reader.Read<uint8_t>();
    if (code < 16) {
      peer.Update(code);
      if (code == 15) peer.engine->SyncedSnapshot(SnapshotType::PART_SNAPSHOT);
      continue;
    }
    const std::string_view message =
        reader.Take(std::min<size_t>(reader.Read<uint8_t>(), reader.Remaining()));
    try {
      peer.link->receive(code, message);
    } catch (const Error&) {
      // Refused, and the engine goes on as if it had never come.
    }
  }
  peer.Update(60);
  Require(peer.engine->SimulatedTick() <= peer.engine->GetCurTicks(),
          "no tick is simulated before it is gathered");
  ReplayRecord::replayMode = ReplayMode::NO_REPLAY;
}

}  // namespace tamrik::fuzz
