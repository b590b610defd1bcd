#include <fmt/format.h>

#include "bench/comparison.h"
#include "runtime/simulation/lockstep/abstract_lockstep.h"
#include "tests/scenes/scene3d.h"

namespace tamrik::bench {
namespace {

constexpr int players = 4, stacks = 40, height = 5, settlingSteps = 20, ticks = 200;
constexpr LockstepWindows windows{.sync = 2, .rollback = 10, .panic = 100, .snapshot = 0};
/// How many ticks late the second player's inputs come, each unlike the one before: every update
/// finds the guess for that tick wrong, goes back to it, and steps this many ticks again.
constexpr int lateTicks = windows.rollback / 2;
constexpr int stepsPerTick = lateTicks + 1;
constexpr PlayerId latePlayer = 2;

/// 200 cubes in stacks that never sleep, as the lockstep engine sees them. The world manager's
/// clone is this one and a shared list of its colliders.
class StackedWorld final : public SteppedWorld {
 public:
  StackedWorld() {
    scene.world.settings.allowSleeping = false;
    scene.AddGround();
    tops = scene.AddStacks(stacks, height);
    scene.Advance(settlingSteps);
  }

  void UpdateStep() override { scene.world.Step(); }
  std::unique_ptr<WorldClone> GetWorldClone() override {
    return std::make_unique<Saved>(scene.world);
  }
  std::string GetEncodedChecksum() const override {
    return fmt::format("{:032X}", scene.world.Hash());
  }

  void CheckStanding() const {
    for (const auto& top : tops) {
      Check(std::abs(top->Position().y.ToFloat() - (height - 0.5f)) < 0.1f, "the stacks stand");
    }
  }

  physics3d::Scene scene;
  std::vector<std::shared_ptr<physics3d::Body>> tops;

 private:
  struct Saved final : WorldClone {
    explicit Saved(physics3d::World& saved) : world(saved) {}
    void Clone(bool withChecksum) override {
      world.Clone(clone);
      checksum = withChecksum ? fmt::format("{:032X}", world.Hash()) : "";
    }
    void Restore() override { world.Restore(clone); }
    const std::string& Checksum() const override { return checksum; }
    std::string Serializer() const override { return {}; }
    void Deserializer(std::string_view) override {}

    physics3d::World& world;
    physics3d::WorldClone clone;
    std::string checksum;
  };
};

/// Hands the engine the other players' inputs of each tick before it needs them.
struct Link final : Communicator {
  int RoundTripTime() override { return 0; }
  void OnRaiseEvent(uint8_t, const std::string&, bool, const Recipients&) override {}
  void AddEventListener(Receiver receiver) override { receive = std::move(receiver); }
  void OnCheckStepEvent(CheckState) override {}

  Receiver receive;
};

SharedInput InputOf(int owner, int tick) {
  auto input = std::make_shared<InputData>();
  input->Set(1, int32_t{(tick / 8 + owner) % 3 - 1});
  input->Set(2, fixed::Vector2{owner, tick % 5});
  return input;
}

/// What the transport brings at each raw tick: the late player's input of `lateTicks` ticks behind
/// the simulated one, and the others' inputs, which never change, of the tick itself.
std::vector<std::vector<std::string>> Arrivals(int count) {
  std::vector<std::vector<std::string>> arrivals(count);
  for (int tick = 0; tick < count; ++tick) {
    for (PlayerId id = 2; id <= players; ++id) {
      const bool late = id == latePlayer;
      const int arrival = late ? tick + windows.sync + lateTicks : tick;
      if (arrival >= count) continue;
      arrivals[arrival].push_back(
          SendWindow{tick, id, {}, {late ? InputOf(id, tick) : InputOf(id, 0)}}.Encode());
    }
  }
  return arrivals;
}

/// A tick whose update finds a late input that its guess got wrong: it restores the world of that
/// tick and steps again from there, saving the world before each step.
double LockstepTick() {
  const auto world = std::make_shared<StackedWorld>();
  const auto link = std::make_shared<Link>();
  LockstepCallbacks callbacks;
  callbacks.localInput = [](PlayerId owner, InputData& input) { input = *InputOf(owner, 0); };
  int steps = 0;
  // The late player's input in each tick as last stepped; the last stepping of a tick is final.
  std::vector<SharedInput> stepped(ticks + windows.sync + windows.rollback + 2);
  std::shared_ptr<AbstractLockstep> engine;
  callbacks.stepUpdate = [&](const std::vector<PlayerInput>& inputs) {
    ++steps;
    for (const PlayerInput& input : inputs) {
      if (input.ownerId == latePlayer) stepped.at(engine->SimulatedTick()) = input.data;
    }
  };
  engine = AbstractLockstep::Create({windows, link, world, callbacks});
  for (int id = 1; id <= players; ++id) engine->AddPlayer(id, "p", id == 1);
  engine->RunSimulation(true);

  const auto arrivals = Arrivals(std::ssize(stepped) + windows.sync + lateTicks);
  for (PlayerId id = 2; id <= players; ++id) {
    link->receive(SYNCED_GAME_START_CODE, SyncedInfo{id, 0, std::string(32, '0')}.Encode());
  }
  const auto tick = [&] {
    for (const std::string& message : arrivals.at(engine->GetCurTicks())) {
      link->receive(SEND_CODE, message);
    }
    engine->Update();
  };
  tick();  // From waiting to running.
  for (int i = 0; i < windows.sync + windows.rollback; ++i) tick();

  const int before = engine->SimulatedTick();
  const int rollbacksBefore = engine->Stats().rollback->count;
  const int stepsBefore = steps;
  const double seconds = Seconds([&] {
    for (int i = 0; i < ticks; ++i) tick();
  });
  Check(engine->SimulatedTick() == before + ticks, "a tick was simulated each time");
  Check(engine->Stats().rollback->count - rollbacksBefore == ticks &&
            steps - stepsBefore == ticks * stepsPerTick,
        "each tick went back and stepped again");
  Check(engine->Stats().missedFrames->count == 0, "no input was waited for");
  for (int safe = 0; safe <= engine->LastSafeTick(); ++safe) {
    Check(*stepped.at(safe) == *InputOf(latePlayer, safe), "the safe ticks have the real inputs");
  }
  world->CheckStanding();
  return seconds / ticks;
}

/// The steps that such a tick takes, on the bare world.
double PhysicsStep() {
  StackedWorld world;
  const double seconds = Seconds([&] { world.scene.Advance(ticks * stepsPerTick); });
  world.CheckStanding();
  return seconds / ticks;
}

const Comparison lockstep("lockstep", LockstepTick, PhysicsStep);

}  // namespace
}  // namespace tamrik::bench
