/*
 * Supplies a lockstep engine with everything around it in a form that tests can inspect. The
 * engine steps a `FakeWorld`, talks through a `FakeCommunicator` that stores instead of sending,
 * and gets its inputs from `FakePeer`. Nothing moves by itself: a test calls `Update`, empties
 * `outbox`, and hands bytes to `receive`. Inputs depend only on tick and player, so a repeated
 * game repeats exactly.
 */
#pragma once

#include <deque>
#include <map>

#include "platform/base/text.h"
#include "runtime/simulation/lockstep/abstract_lockstep.h"

namespace tamrik::test {

/// A world that is one number, which every input and every step stirs.
struct FakeWorld : SteppedWorld {
  // The clone refers to its world, which must outlive it. `Deserializer` fills the clone alone,
  // and the world changes with the next `Restore`.
  struct FakeClone : WorldClone {
    explicit FakeClone(FakeWorld& cloned) : world(cloned) {}
    void Clone(bool withChecksum) override {
      state = world.state;
      checksum = withChecksum ? world.GetEncodedChecksum() : "";
    }
    void Restore() override { world.state = state; }
    const std::string& Checksum() const override { return checksum; }
    std::string Serializer() const override { return std::to_string(state); }
    void Deserializer(std::string_view text) override {
      state = ParseNumber<uint64_t>(text).value();
    }

    FakeWorld& world;
    uint64_t state = 0;
    std::string checksum;
  };

  // The order of values matters: from 0, stirring 1 then 2 gives 1000005, while 2 then 1 gives
  // 2000007. Overflow wraps, which unsigned arithmetic defines.
  void Stir(uint64_t value) { state = state * 1'000'003 + value; }
  void UpdateStep() override { Stir(1); }
  std::unique_ptr<WorldClone> GetWorldClone() override {
    return std::make_unique<FakeClone>(*this);
  }
  // Padded to 32 digits, since the engine refuses checksums of another length.
  std::string GetEncodedChecksum() const override { return fmt::format("{:032X}", state); }

  uint64_t state = 0;
};

struct Message {
  uint8_t code;
  std::string bytes;
  Communicator::Recipients to{};
};

/// Keeps what the engine sends and reports.
struct FakeCommunicator : Communicator {
  int RoundTripTime() override { return 40; }
  void OnRaiseEvent(uint8_t code, const std::string& bytes, bool, const Recipients& to) override {
    outbox.push_back({code, bytes, to});
    // Outgoing checksums are decoded again, so tests can look them up by tick after the outbox has
    // been emptied.
    if (code != CHECKSUM_CODE) return;
    const SyncedInfo info = SyncedInfo::Decode(bytes);
    checksums[info.tick] = info.checksum;
  }
  void AddEventListener(Receiver receiver) override { receive = receiver; }
  void OnCheckStepEvent(CheckState state) override { ++checkStates[state]; }

  Receiver receive;
  std::vector<Message> outbox;
  std::map<int, std::string> checksums;
  std::map<CheckState, int> checkStates;
};

/// Player `id` of the players 1 to `playerCount`, whose input changes every few ticks.
struct FakePeer {
  // The callbacks capture `this`, so a peer must stay where it was built.
  FakePeer(int id, int playerCount, LockstepWindows windows) {
    LockstepCallbacks callbacks;
    callbacks.localInput = [this](PlayerId owner, InputData& input) {
      // Player 1 changes its value every 7 ticks and player 2 every 8, cycling through 0, 1 and 2.
      // At tick 15 player 1 gives 15 / 7 % 3 = 2.
      input.Set(0, engine->GetCurTicks() / (6 + owner) % 3);
    };
    callbacks.playerDisconnected = [this](PlayerId) { world->Stir(leavingStirs); };
    callbacks.stepUpdate = [this](const std::vector<PlayerInput>& inputs) {
      for (const auto& [owner, input] : inputs) {
        // A value of 0 stirs nothing, so an empty input and a zero one leave the same state.
        if (const int value = input->Get<int>(0)) world->Stir(owner * value);
      }
      onStep();
    };
    engine = AbstractLockstep::Create({windows, link, world, callbacks});
    for (int player = 1; player <= playerCount; ++player) {
      engine->AddPlayer(static_cast<PlayerId>(player), "p", player == id);
    }
    engine->RunSimulation(true);
  }

  void Update(int times) {
    while (times-- > 0) engine->Update();
  }

  std::shared_ptr<FakeWorld> world = std::make_shared<FakeWorld>();
  std::shared_ptr<FakeCommunicator> link = std::make_shared<FakeCommunicator>();
  std::shared_ptr<AbstractLockstep> engine;
  Action onStep;
  // Added to the world when a player leaves, which makes the tick of leaving visible in the
  // checksum.
  int leavingStirs = 77;
  bool alive = true;
  /// With the round in which each arrives.
  std::deque<std::pair<int, Message>> inbox;
};

}  // namespace tamrik::test
