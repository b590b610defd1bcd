/*
 * Binds the lockstep launcher to Lua: one type is declared with its base and script name, then
 * extended in groups for setup, the course of the game, its objects and its clock. Calls from
 * scripts go straight to TSLauncher members, except where a lambda picks an overload, adapts
 * arguments or converts what the launcher holds. Nothing is kept here between calls; the state
 * belongs to the launcher. The strings are the interface that scripts see, so a changed name
 * breaks the scripts that use it, even if the C++ member stays the same.
 */
#include "runtime/simulation/lockstep/launcher_bindings.h"

#include <map>

#include "platform/engine/scene/scene_object.h"
#include "platform/lua/declare.h"
#include "runtime/simulation/lockstep/game/ts_launcher.h"

namespace tamrik {
namespace {

using engine::SceneObject;
using lua::Declare;
using Templates = std::vector<Ref<SceneObject>>;
using Behaviours = std::vector<Ref<SyncedBehaviour>>;

/// What the launcher holds, as scripts see it: the behaviours themselves.
Behaviours Unwrapped(const ManagedList& list) {
  // Builds a new list on each read, in the launcher's order. A script that changes the list it got
  // leaves the launcher's own list alone, but the behaviours in it are the same objects that the
  // launcher runs. Each managed entry is dereferenced without a test, so the list must hold no
  // null.
  Behaviours behaviours;
  for (const auto& managed : list) behaviours.push_back(managed->behaviour);
  return behaviours;
}

/// What a launcher holds.
void DeclareLauncherState() {
  using T = TSLauncher;
  // This is the one call of Declare for the type; the other groups use Extend and so need it to
  // have run. Each Describe belongs to the member just before it, so the two must be moved
  // together. The behaviour lists go through Unwrapped because the launcher keeps wrappers around
  // them, which scripts have no use for. The other lambdas return by value, so a read of
  // gameOjectsSafeMap hands over a copy of that member. Properties given as a lambda have a getter
  // and no setter. Both spellings of Instance call the same function and must stay in step.
  Declare<T, engine::Component>("FrameSync.TSLauncher")
      .DescribeType(
          "Hosts one lockstep game: makes its world and engine, keeps the synchronised behaviours "
          "in step with it, and advances it in fixed steps. Most members act on the one registered "
          "launcher, and do nothing (giving nil, 0 or false) while there is none or it has no "
          "engine yet.")
      .StaticField("JitterTimeFactor", &T::JitterTimeFactor)
      .Describe(
          "0.001: a step is taken once the frames' time comes within this many seconds of "
          "`lockedTimeStep`.")
      .StaticProperty("Instance", &T::Instance)
      .Describe("The registered launcher, or nil.")
      .StaticProperty("instance", &T::Instance)
      .Describe("The same as `Instance`.")
      .Field("customConfig", &T::customConfig)
      .Describe("The configuration given to `OnInit`.")
      .Field("playerTemplates", &T::playerTemplates)
      .Describe("The templates of which each player gets a copy at the start.")
      .Transient("startState", &T::startState)
      .Describe("A `StartState`: the engine runs from the second frame after `OnStart`.")
      .Transient("lockedTimeStep", &T::lockedTimeStep)
      .Describe("Seconds of one tick, from the configuration.")
      .Transient("time", &T::time)
      .Describe("Seconds of simulated time: the ticks times `lockedTimeStep`.")
      .Transient("tsDeltaTime", &T::tsDeltaTime)
      .Describe("Seconds gathered towards the next tick.")
      .Property("lockstep", [](const T& self) { return self.lockstep; })
      .Describe("The engine that exchanges inputs and steps the ticks; nil until the game starts.")
      .Property("generalBehaviours",
                [](const T& self) { return Unwrapped(self.generalBehaviours); })
      .Describe(
          "The synchronised behaviours that run each tick: those of the scene at the start, then "
          "those of players' copies and instantiated objects once they have started.")
      .Property("behaviorsByPlayer",
                [](const T& self) {
                  // Converted anew on each read, as the launcher's map holds wrapped lists. A
                  // player whose list is empty still gets an entry: with two behaviours for player
                  // 1 and none for player 4, the result has a list of two under 1 and an empty
                  // list under 4.
                  std::map<int, Behaviours> byPlayer;
                  for (const auto& [id, list] : self.behaviorsByPlayer)
                    byPlayer[id] = Unwrapped(list);
                  return byPlayer;
                })
      .Describe("The behaviours of each player's copies of `playerTemplates`, by player id.")
      .Property("queuedBehaviours", [](const T& self) { return Unwrapped(self.queuedBehaviours); })
      .Describe(
          "Behaviours of objects instantiated in this tick, which get `OnSyncedStart` and join "
          "`generalBehaviours` at the next.")
      .Property("gameOjectsSafeMap", [](const T& self) { return self.gameOjectsSafeMap; })
      .Describe(
          "The objects made by `SyncedInstantiate`, by the tick they were made for, so that a "
          "rollback can take them away.")
      .Property("replayContext", &T::replayContext)
      .Describe("The record given to `LoadReplay`.")
      .Property("communicator", [](const T& self) { return self.communicator; })
      .Describe("This launcher's transport, which `RegisterCommunicatorListener` fills in.");
}

/// Setting a game up, with its players and its transport.
void DeclareLauncherSetup() {
  using T = TSLauncher;
  // Members declared with Method act on the launcher they are called on, which is what lets OnInit
  // work before any launcher is registered; the Static ones take no launcher. The order for a game
  // is OnInit, then OnStart, since the start needs the world that OnInit builds. SetCustomConfig
  // does not replace OnInit: it changes the configuration and builds no world for it. The
  // parameter names in the strings are for the reader of the script interface, so keep them in
  // line with the order of the C++ parameters.
  lua::Extend<T>()
      .Method("OnInit(config)", &T::OnInit)
      .Describe(
          "Builds the world that the configuration asks for and registers this launcher; the "
          "component does it with none when it wakes.")
      .Method("SetCustomConfig(config)", &T::SetCustomConfig)
      .Describe("Replaces the configuration without building anything.")
      .Method("OnStart(infos, parent)",
              [](T& self, const std::vector<TSEntityInfo>& infos, SceneObject* parent) {
                // OnStart is overloaded, so its bare address would not say which form is meant;
                // the arguments of the lambda choose it. The form with templates below needs a
                // lambda for the same reason.
                return self.OnStart(infos, parent);
              })
      .Describe(
          "Starts the game with these players (one of them local on this peer), giving each a copy "
          "of each player template under `parent`. False, with a warning, without players; without "
          "`OnInit` first it is an error.")
      .Method("OnStart(infos, templates, parent)",
              [](T& self, const std::vector<TSEntityInfo>& infos, const Templates& templates,
                 SceneObject* parent) { return self.OnStart(infos, templates, parent); })
      .Describe("The same, adding these templates first; false without any.")
      .Method("AddPlayerTemplates(templates)", &T::AddPlayerTemplates)
      .Describe("Adds to `playerTemplates`.")
      .Method("AddPlayer(id, name, isLocal)", &T::AddPlayer)
      .Describe("An id outside 0 to 255 is an error.")
      .Method("InitializeSceneObject(object, position, rotation)", &T::InitializeSceneObject)
      .Describe(
          "Adds the bodies of an object already in the scene and places its synchronised "
          "transforms at that fixed-point pose.")
      .Static("RegisterCommunicatorListener(ping, raise, check, snapshot)",
              &T::RegisterCommunicatorListener)
      .Describe(
          "The transport in four functions: `ping()` gives milliseconds; `raise(code, buffer, "
          "reliable, players)` gets each message to send; `check(state)` hears 1, 0 or 2 after "
          "each checksum; `snapshot(tick)` gives the upload request of a saved record.")
      .Static("ReceivedEvent(code, content, senderId)", &T::ReceivedEvent)
      .Describe(
          "Gives the engine a message that arrived: `TSByteBuffer(bytes)` of it, and the sender's "
          "id.")
      .StaticProperty("Communicator", &T::Communicator)
      .Describe("The running launcher's transport; nil without one.")
      .StaticProperty("Config", &T::Config)
      .Describe("The registered launcher's configuration; nil without one.");
}

/// Replays, snapshots and going back or forward in ticks; players that leave or come back; and
/// running, pausing and ending the game.
void DeclareLauncherCourse() {
  using T = TSLauncher;
  // All of these are static, so a script needs no launcher in hand to call them. The name of
  // RepeatPlayer has a default because it matters only for a newcomer: PlayerRoster::Repeat passes
  // it on when it has to add the id, and a player it knows keeps the name it had. In the roster,
  // Repeat alone does not end a drop; the player counts as present again only after RestartAt has
  // cleared its drop tick. DropPlayer likewise has a limit there: Drop refuses the local player
  // and one already dropped.
  lua::Extend<T>()
      .Static("LoadReplay(content, isReplay)", &T::LoadReplay)
      .Describe(
          "A record's bytes: with `isReplay` the game replays it to its end, else it is a record "
          "to go back to with `RollbackTick`.")
      .Static("LoadSnapshot(content, isReplay)", &T::LoadSnapshot)
      .Describe(
          "The same, from the record's bytes as a JSON array of numbers; before `OnStart` with "
          "`isReplay` true it replays a full record.")
      .Static("GetReplayMode", &T::GetReplayMode)
      .Describe("A `ReplayMode`.")
      .Static("RollbackTick(tick)", &T::RollbackTick)
      .Describe(
          "Goes back to the loaded record's tick; the rollback engine only, since the plain one "
          "keeps no worlds.")
      .Static("CheckFastForward(tick)", &T::CheckFastForward)
      .Describe(
          "Fast-forwards to `tick` if it lies more than `syncWindow` and `rollbackWindow` ahead.")
      .Static("FastForward(tick)", &T::FastForward)
      .Describe(
          "Catches up to `tick` with extra steps, for a peer that comes back; `IsFastStep` is true "
          "during them.")
      .Static("SendFillFrameData(tick)", &T::SendFillFrameData)
      .Describe("Hands the engine this peer's input for that tick again, as if it had arrived.")
      .Static("DropPlayer(playerId)", &T::DropPlayer)
      .Describe(
          "Drops that player from the game, as the votes of the others do for one who has gone "
          "silent.")
      .Static("RepeatPlayer(playerId, name)", &T::RepeatPlayer)
      .Defaults("")
      .Describe("Lets a player who comes back into the game.")
      .Static("RemovePlayer(playerId)", &T::RemovePlayer)
      .Describe("Takes the bodies of that player's objects out of the world.")
      .Static("RunSimulation", &T::RunSimulation)
      .Describe("Resumes the game, for every peer.")
      .Static("PauseSimulation", &T::PauseSimulation)
      .Describe("Pauses the game, for every peer.")
      .Static("EndSimulation", &T::EndSimulation)
      .Describe("Ends the game, for every peer; the full record is saved then.");
}

/// The objects, behaviours and routines of the game, and what it tracks for going back.
void DeclareLauncherObjects() {
  using T = TSLauncher;
  // SyncedInstantiate is declared twice under one name, and Defaults gives the first form a true
  // isNeedInstantiate when a script leaves it out. The keys listed for GetCountInfo repeat the
  // strings that LockstepStats::Find compares with, so a new counter has to be added in both
  // places; otherwise scripts either do not learn of it or get the counter that stays empty.
  lua::Extend<T>()
      .Static("SyncedInstantiate(template, position, rotation, isNeedInstantiate)",
              &T::SyncedInstantiate)
      .Defaults(true)
      .Describe(
          "Copies a template at that fixed-point pose (or, with `isNeedInstantiate` false, takes "
          "the object itself) and joins its bodies and synchronised behaviours to the game from "
          "the next tick; a rollback takes it away again.")
      .Static("SyncedInstantiate(template, position, rotation)",
              [](SceneObject& original, fixed::Vector2 position, fixed::Quaternion rotation) {
                // The height is filled in with 0, so a position of (2, 3) becomes (2, 3, 0). The
                // false is passed explicitly and differs from the default of the form above: with
                // three arguments, a 3D position makes a copy, while a 2D position brings the
                // given object itself into the game. Changing it would leave the original outside
                // the game.
                return T::SyncedInstantiate(original, {position.x, position.y, 0}, rotation, false);
              })
      .Describe("The object itself, at a 2D position.")
      .Static("SyncedUpdateBehaviour(object)", &T::SyncedUpdateBehaviour)
      .Describe("Joins the synchronised behaviours of the object and its children to the game.")
      .Static("SyncedDestroy(object)", &T::SyncedDestroy)
      .Describe(
          "Stops its synchronised behaviours and takes its bodies out of the world; the object "
          "stays.")
      .Static("SyncedDisableBehaviour(object)", &T::SyncedDisableBehaviour)
      .Describe(
          "Stops the synchronised behaviours of the object and its children from hearing the game.")
      .Static("RegisterSyncBehaviour(behaviour)", &T::RegisterSyncBehaviour)
      .Describe("Joins one synchronised behaviour to the game.")
      .Static("RegisterIsReadyChecker(isReady)", &T::RegisterIsReadyChecker)
      .Describe("The engine starts only once `isReady()` gives true.")
      .Static("SyncedStartCoroutine(routine)", &T::SyncedStartCoroutine)
      .Describe("A routine that waits by the game's `Time`, not the frames'.")
      .Static("UpdateCoroutines", &T::UpdateCoroutines)
      .Describe(
          "Advances the synchronised routines once; the launcher does it after each contact and "
          "each tick.")
      .Static("TrackState(table)", &T::TrackState)
      .Describe(
          "The table's values, nested tables included, go back with a rollback; for what the game "
          "keeps besides its bodies.")
      .Static("GetCountInfo(key)", &T::GetCountInfo)
      .Describe(
          "\"rollback\", \"ping\", \"simulated_frames\", \"missed_frames\" or \"panic\"; a key the "
          "engine does not count gives a counter that stays empty.")
      .Static("CleanUp", &T::CleanUp)
      .Describe(
          "Ends the game's hold on the communicator, the records and the world; call it when the "
          "game's page or scene closes.");
}

/// The players and the clock of the game under way.
void DeclareLauncherClock() {
  using T = TSLauncher;
  // Each of these is bound to a function and not to a stored value, so a script gets the state at
  // the time of the read and should read again after a tick. Time follows the ticks and not the
  // frames: with 0.02 seconds a tick, 150 ticks give 3 seconds.
  lua::Extend<T>()
      .StaticProperty("LocalPlayer", &T::LocalPlayer)
      .Describe("Nil before the start.")
      .StaticProperty("Players", &T::Players)
      .Describe("Those of the game under way; nil before the start.")
      .StaticProperty("Ticks", &T::Ticks)
      .Describe("Simulated so far.")
      .StaticProperty("LastSafeTick", &T::LastSafeTick)
      .Describe("The last tick whose inputs every player has confirmed.")
      .StaticProperty("Gravity", &T::Gravity)
      .Describe(
          "The 3D gravity of the launcher's configuration, in units a second squared; zero without "
          "one.")
      .StaticProperty("DeltaTime", &T::DeltaTime)
      .Describe("Seconds of one tick.")
      .StaticProperty("Time", &T::Time)
      .Describe("Seconds of simulated time.")
      .StaticProperty("IsFastStep", &T::IsFastStep)
      .Describe("True during the extra steps of `FastForward`.");
}

}  // namespace

// DeclareLauncherState has to come first, because it makes the type that the other four extend.
// Those four add separate members and do not build on one another. A new group goes after the
// first call, and any type it names must have been declared before this function runs.
void DeclareLockstepLauncher() {
  DeclareLauncherState();
  DeclareLauncherSetup();
  DeclareLauncherCourse();
  DeclareLauncherObjects();
  DeclareLauncherClock();
}

}  // namespace tamrik
