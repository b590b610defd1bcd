/*
 * Builds a lockstep engine around a world small enough to check and a link that reaches nobody.
 * The engine steps the world, copies and restores it through its clones, and asks the callbacks
 * for local input. A target plays the other peers by calling the link's `receive`, which the
 * engine sets when it adds its listener, and moves time on with Update.
 */
#pragma once

#include "platform/base/text.h"
#include "runtime/simulation/lockstep/abstract_lockstep.h"

namespace tamrik::fuzz {

constexpr LockstepWindows plainWindows{.sync = 4, .panic = 30, .snapshot = 50};
constexpr LockstepWindows rollbackWindows{.sync = 1, .rollback = 6, .panic = 30, .snapshot = 50};

/// Player `id` of the players 1 to `playerCount`, in a world that is one number, which every
/// input and step stirs. What it would send to the others is counted and dropped.
struct Peer {
  struct World : SteppedWorld {
    struct Copy : WorldClone {
      explicit Copy(World& cloned) : world(cloned) {}
      void Clone(bool withChecksum) override {
        state = world.state;
        // Without a checksum the old one is cleared, so a reused copy never pairs a new state with
        // a stale checksum.
        checksum = withChecksum ? world.GetEncodedChecksum() : "";
      }
      void Restore() override { world.state = state; }
      const std::string& Checksum() const override { return checksum; }
      std::string Serializer() const override { return std::to_string(state); }
      void Deserializer(std::string_view text) override {
        // Empty text leaves the state as it was, while text that is not a number throws before the
        // state is touched.
        if (text.empty()) return;
        const auto number = ParseNumber<uint64_t>(text);
        if (!number) throw Error("'{}' is not a world", text);
        state = *number;
      }

      World& world;
      uint64_t state = 0;
      std::string checksum;
    };

    // Multiplying before adding makes the order of steps and inputs matter: from 0 the states are
    // 1, then 1,000,004. Unsigned arithmetic wraps, so overflow is well defined.
    void UpdateStep() override { state = state * 1'000'003 + 1; }
    std::unique_ptr<WorldClone> GetWorldClone() override { return std::make_unique<Copy>(*this); }
    std::string GetEncodedChecksum() const override { return fmt::format("{:032X}", state); }

    uint64_t state = 0;
  };

  struct Link : Communicator {
    int RoundTripTime() override { return 40; }
    void OnRaiseEvent(uint8_t, const std::string&, bool, const Recipients&) override { ++sent; }
    void AddEventListener(Receiver receiver) override { receive = receiver; }
    void OnCheckStepEvent(CheckState) override {}

    Receiver receive;
    int sent = 0;
  };

  // The callbacks capture `this`, so a Peer must stay where it was built. An `id` outside 1 to
  // `playerCount` makes no player local, and a count of 0 adds none, as a mere viewer of a replay
  // needs.
  Peer(int id, int playerCount, LockstepWindows windows) {
    LockstepCallbacks callbacks;
    callbacks.localInput = [this](PlayerId, InputData& input) {
      input.Set(0, engine->GetCurTicks() % 3);
    };
    callbacks.stepUpdate = [this](const std::vector<PlayerInput>& inputs) {
      // Weighting by owner tells apart who sent what: inputs 0 and 1 from players 1 and 2 add 2,
      // but swapped they add 1. Going through uint32_t turns -1 into 4294967295 rather than a huge
      // 64-bit value.
      for (const auto& [owner, input] : inputs)
        world->state += owner * uint64_t(uint32_t(input->Get<int>(0)));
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

  std::shared_ptr<World> world = std::make_shared<World>();
  std::shared_ptr<Link> link = std::make_shared<Link>();
  std::shared_ptr<AbstractLockstep> engine;
};

}  // namespace tamrik::fuzz
