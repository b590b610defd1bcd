#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/simulation/lockstep/checksum_ledger.h"
#include "runtime/simulation/lockstep/communicator.h"
#include "runtime/simulation/lockstep/lockstep_stats.h"
#include "runtime/simulation/lockstep/player_roster.h"
#include "runtime/simulation/physics/stepped_world.h"

namespace tamrik {

enum class SimulationState { NOT_STARTED, WAITING_PLAYERS, RUNNING, PAUSED, ENDED };

/// In ticks; `LockstepConfig` says what each means.
struct LockstepWindows {
  int sync = 0, rollback = 0, panic = 0, snapshot = 0;
};

/// How an engine drives its game. With rollbacks, the last two may run more than once for a tick.
struct LockstepCallbacks {
  Action gameStarted, gamePaused, gameResumed, gameEnded;
  Callback<void(PlayerId, InputData&)> localInput;
  Callback<void(PlayerId)> playerDisconnected;
  Callback<void(const std::vector<PlayerInput>&)> stepUpdate;
};

/// Keeps a game in step with its peers by exchanging nothing but inputs.
///
/// Three ticks move together, one each update. The local input is gathered for the *raw* tick. The
/// *simulated* tick is the sync window behind that, and may rest on guessed inputs. The *reference*
/// tick is the rollback window further behind; the update waits until every input for it has come,
/// and it is safe from then on. Without a rollback window the last two are one.
///
/// Callbacks may call back into the engine; whoever calls in holds a share in it meanwhile.
class AbstractLockstep : public std::enable_shared_from_this<AbstractLockstep> {
 public:
  struct Setup {
    LockstepWindows windows;
    std::shared_ptr<Communicator> communicator;
    /// Null for a game without physics.
    std::shared_ptr<SteppedWorld> world;
    LockstepCallbacks callbacks;
  };

  /// The rollback engine if there is a rollback window, else the plain one. Its mode is
  /// `ReplayRecord::replayMode`.
  static std::shared_ptr<AbstractLockstep> Create(Setup setup);
  virtual ~AbstractLockstep() = default;

  void Update();

  // Each of these tells the other peers to do the same, except for a first run.
  void RunSimulation(bool firstRun);
  void PauseSimulation();
  void EndSimulation();

  void AddPlayer(PlayerId id, std::string name, bool isLocal);
  void DropPlayer(PlayerId id);
  void RepeatPlayer(PlayerId id, std::string name);
  /// No update goes ahead while one of these answers false.
  void AddReadyChecker(Callback<bool()> isReady) { _readyCheckers.push_back(std::move(isReady)); }
  /// The local player's input of that tick alone; an empty one if it has none.
  SendWindow GetLocalSendData(int tick) const;

  ReplayMode GetReplayMode() const { return _replayMode; }
  /// `RECORD_REPLAY` begins a new record.
  void SetReplayMode(ReplayMode mode);
  const std::shared_ptr<ReplayRecord>& GetReplayRecord() const { return _replayRecord; }
  /// Also sets the mode to `LOAD_REPLAY`.
  void SetReplayRecord(std::shared_ptr<ReplayRecord> record);
  void ReplayGame();
  /// While recording, saves the record with the world of the last safe tick. Its listeners also
  /// find the tracked state as it was then.
  void SyncedSnapshot(SnapshotType type);
  /// Goes on from the record, which was saved with this tick; a game yet to start is started first.
  /// A failure changes nothing else.
  void RollbackTick(int tick);

  /// The world after the last safe tick; the plain engine keeps none, and gives the empty text.
  virtual std::string SerializerWorld() { return {}; }
  /// Replaces that world. A failure changes nothing.
  virtual void DeserializerWorld(std::string_view /*text*/) {}

  /// The raw tick.
  int GetCurTicks() const { return _ticks; }
  /// The one under way, else the last one done; -1 before the first.
  int SimulatedTick() const { return _simulatedTick; }
  int LastSafeTick() const { return _players.ConfirmedTick(); }
  int TotalWindow() const { return _windows.sync + _windows.rollback; }
  SimulationState State() const { return _simulationState; }
  const PlayerRoster& Players() const { return _players; }
  const LockstepStats& Stats() const { return _stats; }
  bool ChecksumOk() const { return _checksums.checksumOk; }

 protected:
  explicit AbstractLockstep(Setup setup);

  /// Brings the world to the end of `tick`, by the inputs known now.
  virtual void SimulateThrough(int tick) = 0;
  virtual std::string SafeChecksum() = 0;
  /// Runs `visit` with the tracked state of the last safe tick.
  virtual void VisitSafeState(const Action& visit) { visit(); }
  /// Undoes the ticks that are not safe.
  virtual void ReturnToSafeState() {}

  Step StepAt(int tick) const;
  void Execute(const Step& step);

  const LockstepWindows _windows;
  const std::shared_ptr<SteppedWorld> _world;
  LockstepStats _stats;
  int _simulatedTick = -1;

 private:
  /// Each input is sent this many times over, so a transport may lose a message now and then.
  static constexpr int sendWindowTicks = 3;

  bool IsReplaying() const { return _replayMode == ReplayMode::LOAD_REPLAY; }
  bool IsRecording() const { return _replayMode == ReplayMode::RECORD_REPLAY; }
  int ReferenceTick() const { return _ticks - TotalWindow(); }

  // Steps, states and commands
  void WaitForPlayers();
  void GatherLocalInput();
  bool IsGameReady() const;
  bool HasReferenceInputs() const;
  void Advance();
  void Confirm(int tick);
  void Stall();
  void ChangeState(SimulationState from, SimulationState to, const Action& announce);
  void Obey(SimulationCommand command);
  void End();

  // Who plays, what is recorded, and replays
  void RecordPlayer(PlayerId id);

  // What it says to its peers, and makes of what they say
  void Raise(uint8_t code, const std::string& message, const Communicator::Recipients& to = {});
  void Announce(SimulationCommand command);
  void SendLocalInputs(std::optional<PlayerId> dropVote = {});
  void SendChecksum(int tick);
  void Receive(uint8_t code, std::string_view message);
  void ReceiveChecksum(const SyncedInfo& info);
  void ReceiveInputs(const SendWindow& window);
  void CountDropVote(PlayerId id, PlayerId voterId);

  const std::shared_ptr<Communicator> _communicator;
  const LockstepCallbacks _callbacks;
  std::vector<Callback<bool()>> _readyCheckers;
  PlayerRoster _players;
  ChecksumLedger _checksums;
  SimulationState _simulationState = SimulationState::NOT_STARTED;
  ReplayMode _replayMode = ReplayMode::NO_REPLAY;
  std::shared_ptr<ReplayRecord> _replayRecord;
  int _ticks = 0;
  int _lastSentTick = -1;
  int64_t _elapsedPanicTicks = 0;
  /// Amid steps or a save, where the game can neither end nor go back to a record.
  bool _busy = false;
  bool _endRequested = false;
};

}  // namespace tamrik
