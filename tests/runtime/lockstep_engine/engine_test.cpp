/*
 * Plays whole lockstep games between fake peers in one process and compares their checksums tick
 * by tick. In each round of `Play` a peer takes the messages that are due, updates once, and its
 * output is queued for the others with a random delay. Saved records are caught by tick, so tests
 * can roll peers back to them or replay them. Most scenarios disturb a game by silence, a drop, a
 * changed world or bad bytes, and then ask whether the peers still agree or notice. The replay
 * mode and the save event are static, so the fixture sets them up and clears the event again.
 */
#include <random>

#include <gmock/gmock.h>

#include "runtime/simulation/shared/state_tracker.h"
#include "runtime/simulation/shared/ts_random.h"
#include "tests/runtime/lockstep_engine/fake_peer.h"
#include "tests/support/log_capture.h"

namespace tamrik::test {
namespace {

using enum CheckState;

// Without a rollback window the engine has to wait for late inputs; with one it goes ahead on
// guesses and corrects them.
constexpr LockstepWindows plain{.sync = 4, .panic = 30, .snapshot = 50};
constexpr LockstepWindows rollback{.sync = 1, .rollback = 6, .panic = 30, .snapshot = 50};

class Lockstep : public testing::Test {
 protected:
  // Every peer saves into the same map, so the last one to save a tick provides its record.
  Lockstep() {
    ReplayRecord::replayMode = ReplayMode::RECORD_REPLAY;
    ReplayRecord::ReplayRecordSave.Add(
        [this](const std::string& bytes, int, int tick) { records[tick] = bytes; });
  }
  // The handler holds `this`, so it must be gone before the fixture is.
  ~Lockstep() override { ReplayRecord::ReplayRecordSave.Clear(); }

  // The round counter runs on from an earlier seating. Peers live in a deque because their
  // callbacks capture their address, and growing a deque at the end doesn't move its elements.
  void Seat(int count, LockstepWindows windows) {
    peers.clear();
    records.clear();
    for (int id = 1; id <= count; ++id) peers.emplace_back(id, count, windows);
  }

  /// In each round every peer takes its messages, which are up to five rounds late, and updates.
  void Play(int rounds) {
    for (const int last = _round + rounds; _round < last; ++_round) {
      for (FakePeer& peer : peers) {
        if (!peer.alive) continue;
        // Looking at the front alone keeps messages in order: if arrivals are due in rounds 12 and
        // 10, the second waits for the first.
        for (; !peer.inbox.empty() && peer.inbox[0].first <= _round; peer.inbox.pop_front()) {
          peer.link->receive(peer.inbox[0].second.code, peer.inbox[0].second.bytes);
        }
        peer.Update(1);
        // A peer that is not alive sends nothing, though its inbox goes on filling.
        for (const Message& message : std::exchange(peer.link->outbox, {})) Send(peer, message);
      }
    }
  }

  // Recipients named in the message are ignored; it goes to everyone but the sender, with a
  // separate delay of 0 to 5 rounds for each.
  void Send(const FakePeer& sender, const Message& message) {
    for (FakePeer& peer : peers) {
      if (&peer != &sender) peer.inbox.emplace_back(_round + _random() % 6, message);
    }
  }

  // Messages on their way belong to the game being left, so they are dropped first. The record and
  // the mode must be in place before `RollbackTick`, which throws without them.
  void RollBack(FakePeer& peer, int tick) {
    peer.inbox.clear();
    peer.engine->SetReplayRecord(ReplayRecord::GetReplayRecord(records.at(tick)));
    peer.engine->SetReplayMode(ReplayMode::ROLLBACK_REPLAY);
    peer.engine->RollbackTick(tick);
  }

  // The first peer is the reference and must be alive. A checksum that was not sent for this tick
  // makes `at` throw.
  void ExpectAgreementAt(int tick) {
    for (FakePeer& peer : peers) {
      if (!peer.alive) continue;
      EXPECT_EQ(peer.link->checksums.at(tick), peers[0].link->checksums.at(tick));
      EXPECT_EQ(peer.link->checkStates[OutOfStep] + peer.link->checkStates[CannotGoOn], 0);
    }
  }

  LogCapture log;
  std::deque<FakePeer> peers;
  std::map<int, std::string> records;

 private:
  int _round = 0;
  std::minstd_rand _random;
};

// Agreement alone would prove little if no guess had been wrong, so the second game must also show
// more than 20 rollbacks.
TEST_F(Lockstep, BothEnginesReachTheSameStatesOverALateLink) {
  Seat(4, plain);
  Play(900);
  ExpectAgreementAt(500);
  const std::string checksum = peers[0].link->checksums.at(500);

  Seat(4, rollback);
  Play(900);
  ExpectAgreementAt(500);
  EXPECT_EQ(peers[0].link->checksums.at(500), checksum);
  EXPECT_GT(peers[0].engine->Stats().rollback->count, 20);
  EXPECT_GT(peers[0].link->checkStates[InStep], 12);
  EXPECT_EQ(peers[0].engine->Stats().ping->averageFormatted(), "40.00");
}

// The counter must match the simulated tick in repeated steps too, which holds only if a rollback
// restores it. `try_emplace` keeps the first draw of a step, and every repetition is compared with
// it.
TEST_F(Lockstep, ARollbackPutsBackTrackedStateAndRepeatsRandomDraws) {
  Seat(2, rollback);
  const auto steps = std::make_shared<int>(0);
  StateTracker::AddField(steps, *steps);
  std::map<int, int> draws;
  peers[0].onStep = [&] {
    EXPECT_EQ((*steps)++, peers[0].engine->SimulatedTick());
    const int draw = TSRandom::RangeInt(0, 1'000'000);
    EXPECT_EQ(draws.try_emplace(*steps, draw).first->second, draw);
  };
  int stepsWhenSaved = 0;
  ReplayRecord::ReplayRecordSave.Add([&](const std::string&, int, int) {
    if (peers[0].engine->LastSafeTick() == 50 && !stepsWhenSaved) stepsWhenSaved = *steps;
  });
  // The tracker is process-wide, so the other peer's late inputs are made up here.
  for (int tick = 0; tick < 100; ++tick) {
    auto input = std::make_shared<InputData>();
    input->Set(0, tick / 5);
    // Inputs arrive five ticks late and change every five, so guesses keep going wrong: round 12
    // delivers tick 7 with the value 2.
    peers[0].link->receive(SEND_CODE, SendWindow{std::max(tick - 5, 0), 2, {}, {input}}.Encode());
    peers[0].Update(1);
  }
  EXPECT_GT(peers[0].engine->Stats().rollback->count, 10);
  EXPECT_NE(draws[10], draws[11]);
  // Ticks 0 to 50 are 51 steps. The save therefore sees the tracked state of the safe tick, and
  // not that of the guessed ticks beyond it.
  EXPECT_EQ(stepsWhenSaved, 51);
}

TEST_F(Lockstep, EveryPeerLearnsOfADifferenceWhoeverIsAhead) {
  Seat(2, plain);
  Play(50);
  peers[1].world->Stir(5);
  Play(150);
  for (FakePeer& peer : peers) EXPECT_GT(peer.link->checkStates[OutOfStep], 0);

  // This peer gets a checksum for tick 100 while still at the start. The 201 inputs cover ticks 0
  // to 200, so it can run without waiting, and the difference is reported once it has passed tick
  // 100 itself.
  FakePeer slow(1, 1, plain);
  slow.engine->AddPlayer(2, "fast", false);
  slow.link->receive(CHECKSUM_CODE, SyncedInfo{2, 100, std::string(32, 'F')}.Encode());
  slow.link->receive(SEND_CODE, SendWindow{200, 2, {}, {201, EmptyInput()}}.Encode());
  EXPECT_EQ(slow.link->checkStates[InStep], 1);
  slow.Update(110);
  EXPECT_EQ(slow.link->checkStates[OutOfStep], 1);
}

// Leaving stirs the world, so the survivors agree only if both drop the player at the same tick.
// The log holds two lines, one from each survivor. Seven rounds are enough for the end to reach
// the other peer, as messages take at most five. The viewer has no players of its own: it takes
// them from the record, and it must send nothing.
TEST_F(Lockstep, ASilentPeerIsVotedOutAndTheRecordReplaysToTheSameEnd) {
  for (const LockstepWindows windows : {plain, rollback}) {
    ReplayRecord::replayMode = ReplayMode::RECORD_REPLAY;
    log.Clear();
    Seat(3, windows);
    Play(120);
    peers[2].alive = false;
    Play(500);
    ExpectAgreementAt(300);
    EXPECT_EQ(log.Count("Player dropped (stopped sending input)"), 2);
    EXPECT_EQ(peers[0].engine->Stats().panic->count, 0);

    peers[0].engine->EndSimulation();
    const std::string record = records.at(peers[0].engine->GetCurTicks());
    Play(7);
    EXPECT_EQ(peers[1].engine->State(), SimulationState::ENDED);

    FakePeer viewer(0, 0, windows);
    viewer.engine->SetReplayRecord(ReplayRecord::GetReplayRecord(record));
    viewer.engine->ReplayGame();
    viewer.Update(700);
    EXPECT_EQ(viewer.engine->State(), SimulationState::ENDED);
    EXPECT_EQ(viewer.world->state, peers[0].world->state);
    EXPECT_THAT(viewer.link->outbox, testing::IsEmpty());
  }
}

// The second peer drops the player ten rounds after the first, and the effect must still fall on
// one common tick. Dropping oneself changes nothing.
TEST_F(Lockstep, PeersThatDropAPlayerAtDifferentTicksStillAgree) {
  Seat(3, rollback);
  Play(60);
  peers[2].alive = false;
  Play(6);
  peers[0].engine->DropPlayer(3);
  peers[0].engine->DropPlayer(1);
  Play(10);
  peers[1].engine->DropPlayer(3);
  Play(300);
  ExpectAgreementAt(200);
  EXPECT_THAT(peers[0].engine->Players().OtherActiveIds(), testing::ElementsAre(2));
}

// Records appear 7 ticks after a snapshot, which is the sync window of 1 plus the rollback window
// of 6. Going back to 157 thus restores tick 150 and continues at 151. The third peer is built
// anew and has nothing but the record to go by. Old checksums are cleared so that tick 300 is
// compared from the second game.
TEST_F(Lockstep, GoingBackToARecordPlaysTheSameGameAgain) {
  Seat(3, rollback);
  Play(400);
  const std::string firstTime = peers[0].link->checksums.at(300);
  EXPECT_TRUE(records.contains(50 + 7) && records.contains(100 + 7) && !records.contains(7));

  peers[0].engine->DropPlayer(3);
  peers[0].engine->RepeatPlayer(3, "p");
  peers[0].engine->RepeatPlayer(2, "p");
  EXPECT_THAT(peers[0].engine->Players().OtherActiveIds(), testing::ElementsAre(2, 3));
  peers.pop_back();
  peers.emplace_back(3, 3, rollback);
  for (FakePeer& peer : peers) {
    peer.link->checksums.clear();
    RollBack(peer, 157);
    EXPECT_EQ(peer.engine->GetCurTicks(), 151);
    EXPECT_EQ(peer.engine->GetReplayMode(), ReplayMode::RECORD_REPLAY);
  }
  Play(250);
  ExpectAgreementAt(300);
  EXPECT_EQ(peers[2].link->checksums.at(300), firstTime);
}

// Each call fails for another reason: a negative tick, a world that can't be parsed, and a mode
// without replay. The parse failure comes from the fake world, so its type is left open.
TEST_F(Lockstep, AFailedRollbackChangesNothing) {
  Seat(2, rollback);
  Play(100);
  AbstractLockstep& engine = *peers[0].engine;
  EXPECT_THROW(engine.RollbackTick(-1), Error);
  engine.GetReplayRecord()->SyncedWorldData("not a world");
  EXPECT_ANY_THROW(engine.RollbackTick(57));
  engine.SetReplayRecord(std::make_shared<ReplayRecord>());
  engine.SetReplayMode(ReplayMode::NO_REPLAY);
  EXPECT_THROW(engine.RollbackTick(57), Error);
  Play(200);
  ExpectAgreementAt(200);
}

// Alone, the peer can still advance 7 ticks and then waits 2 * 30 updates without panic. The next
// update is the first panic, and others follow every 31, so 1 + 4 * 31 - 1 updates give four. The
// fifth comes one update later, and from then on each update reports `CannotGoOn`.
TEST_F(Lockstep, TheFifthPanicIsFatalAndARollbackDoublesTheFirstWait) {
  Seat(3, rollback);
  Play(100);
  FakePeer& alone = peers[0];
  RollBack(alone, 57);
  alone.Update(7 + 2 * 30);
  EXPECT_EQ(alone.engine->Stats().panic->count, 0);
  alone.Update(1 + 4 * 31 - 1);
  EXPECT_EQ(alone.engine->Stats().panic->count, 4);
  EXPECT_EQ(alone.link->checkStates[CannotGoOn], 0);
  alone.Update(3);
  EXPECT_EQ(alone.link->checkStates[CannotGoOn], 3);
}

// Among these are an unknown owner, a vote against an unknown player, a stray byte at the end, and
// 92 inputs up to tick 90, where only 91 ticks exist. Unknown simulation messages are ignored
// without an error.
TEST_F(Lockstep, BadMessagesFailAndChangeNothing) {
  Seat(2, plain);
  Play(30);
  const auto held = [&] { return peers[0].engine->Players().All().at(2).inputs.size(); };
  const size_t before = held();
  const std::string checksum(32, '0');
  const SharedInput& none = EmptyInput();
  for (const Message& bad : std::vector<Message>{
           {SYNCED_GAME_START_CODE, SyncedInfo{9, 0, checksum}.Encode()},
           {CHECKSUM_CODE, SyncedInfo{2, 100, "short"}.Encode()},
           {CHECKSUM_CODE, SyncedInfo{2, -100, checksum}.Encode()},
           {SEND_CODE, ""},
           {SEND_CODE, SendWindow{90, 9, {}, {none}}.Encode()},
           {SEND_CODE, SendWindow{90, 2, 9, {none}}.Encode()},
           {SEND_CODE, SendWindow{90, 2, {}, {none}}.Encode() + "\x01"},
           {SEND_CODE, SendWindow{90, 2, {}, {92, none}}.Encode()},
           {SEND_CODE, SendWindow{1'000'000, 2, {}, {none}}.Encode()},
       }) {
    EXPECT_THROW(peers[0].link->receive(bad.code, bad.bytes), Error) << ToHex(bad.bytes);
  }
  peers[0].link->receive(SIMULATION_CODE, "");
  peers[0].link->receive(SIMULATION_CODE, "\x02");
  EXPECT_EQ(held(), before);
  EXPECT_EQ(peers[0].engine->State(), SimulationState::RUNNING);
  EXPECT_THAT(peers[0].link->checkStates, testing::IsEmpty());
}

}  // namespace
}  // namespace tamrik::test
