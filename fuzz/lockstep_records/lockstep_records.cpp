// An input is a kind of record, as a byte from 0 to 3, and then the record: an input, a checksum, a
// send window, or a replay, which is then both watched and rolled back to.

#include "fuzz/lockstep_peer.h"
#include "fuzz/target.h"

namespace tamrik::fuzz {
namespace {

// The elements are pointers, so they are dereferenced to compare the inputs themselves; two
// decoded copies would never share addresses.
bool SameInputs(const std::vector<SharedInput>& a, const std::vector<SharedInput>& b) {
  return std::ranges::equal(a, b, [](const auto& x, const auto& y) { return *x == *y; });
}

bool SameInputs(const InputsByTick& a, const InputsByTick& b) {
  return std::ranges::equal(a, b, [](const auto& x, const auto& y) {
    return x.first == y.first && *x.second == *y.second;
  });
}

// Compares the parsed record with its re-read copy, not bytes with bytes, so an input need not be
// in the exact form that the writer produces.
void CheckRoundTrip(const ReplayRecord& record) {
  const ReplayRecord again = ReplayRecord::FromReplayBytes(
      ReplayRecord::ToReplayBytes(record, SnapshotType::ALL_SNAPSHOT));
  Require(again.world == record.world, "a record keeps its world");
  Require(std::ranges::equal(again.players, record.players,
                             [](const auto& x, const auto& y) {
                               return x.first == y.first && x.second.name == y.second.name &&
                                      SameInputs(x.second.inputs, y.second.inputs);
                             }),
          "a record keeps its players and their inputs");
}

// Runs the record in two ways: watched from its start by a viewer without players, under both
// window settings, and then rolled back to by a playing peer. Each engine gets its own copy of the
// record, so nothing one run does to it can reach the next.
void Replay(const ReplayRecord& record) {
  for (const LockstepWindows windows : {plainWindows, rollbackWindows}) {
    Peer viewer(0, 0, windows);
    viewer.engine->SetReplayRecord(std::make_shared<ReplayRecord>(record));
    viewer.engine->ReplayGame();
    viewer.Update(40);
    Require(viewer.link->sent == 0, "a replay sends nothing");
  }

  Peer peer(1, 2, rollbackWindows);
  // The last tick that any player has an input for: players ending at ticks 5 and 9 give 9, and a
  // record without inputs gives 0.
  int last = 0;
  for (const auto& [id, player] : record.players) {
    if (!player.inputs.empty()) last = std::max(last, player.inputs.rbegin()->first);
  }
  // The record and the mode are both set before RollbackTick, which has the record's last tick as
  // its target.
  peer.engine->SetReplayRecord(std::make_shared<ReplayRecord>(record));
  peer.engine->SetReplayMode(ReplayMode::ROLLBACK_REPLAY);
  peer.engine->RollbackTick(last);
  peer.Update(40);
}

}  // namespace

void Run(std::string_view input) {
  ByteReader reader(input);
  const auto kind = reader.Read<uint8_t>();
  // Everything after the kind byte. Case 0 reads on from `reader` instead, which already stands at
  // the same place.
  const std::string_view bytes = input.substr(1);
  // The remainder maps any byte to a kind, so 7 means a replay just as 3 does.
  switch (kind % 4) {
    case 0: {
      const InputData data = InputData::Read(reader);
      std::string again;
      data.AppendTo(again);
      ByteReader rereader(again);
      // Bytes left over in the fuzzer's input are ignored, but the written form must be used up
      // exactly, or the writer and reader disagree on its length.
      Require(InputData::Read(rereader) == data && rereader.Remaining() == 0,
              "an input reads back as it was written");
      break;
    }
    case 1: {
      const SyncedInfo info = SyncedInfo::Decode(bytes);
      // The first decoding may refuse the input; whatever it accepts must survive being encoded
      // and decoded again.
      const SyncedInfo again = SyncedInfo::Decode(info.Encode());
      Require(again.playerId == info.playerId && again.tick == info.tick &&
                  again.checksum == info.checksum,
              "a checksum message reads back as it was written");
      break;
    }
    case 2: {
      const SendWindow window = SendWindow::Decode(bytes);
      const SendWindow again = SendWindow::Decode(window.Encode());
      // `inputs` goes through SameInputs because its elements are pointers, which differ between
      // the two windows even when their contents agree.
      Require(again.tick == window.tick && again.ownerId == window.ownerId &&
                  again.dropVote == window.dropVote && SameInputs(again.inputs, window.inputs),
              "a send window reads back as it was written");
      break;
    }
    case 3: {
      const ReplayRecord record = ReplayRecord::FromReplayBytes(bytes);
      // The round trip is checked first, so a fault in writing or reading shows up before an
      // engine runs the record.
      CheckRoundTrip(record);
      Replay(record);
      break;
    }
  }
}

}  // namespace tamrik::fuzz
