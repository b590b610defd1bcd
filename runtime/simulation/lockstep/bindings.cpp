/*
 * Registers the lockstep types with the script side, so that Lua code can name them and call them.
 * Each Declare call opens a type under its script name, and the calls chained on it add members; a
 * Describe speaks of the member added just before it. DeclareLockstepTypes is the single way in
 * and runs the groups one after another, ending with the launcher's own. Most members are bound
 * straight to C++ pointers, while small lambdas stand in where a script's plain integer has to
 * become a byte or an enum. Nothing here keeps state.
 */
#include "runtime/simulation/lockstep/bindings.h"

#include "runtime/scripting/component/declare_scripted.h"
#include "runtime/simulation/lockstep/game/stats_overlay.h"
#include "runtime/simulation/lockstep/game/ts_input.h"
#include "runtime/simulation/lockstep/game/ts_launcher.h"
#include "runtime/simulation/lockstep/game/ts_lua_behaviour.h"
#include "runtime/simulation/lockstep/launcher_bindings.h"
#include "runtime/simulation/physics/components/ts_collision.h"
#include "runtime/simulation/shared/ts_random.h"

namespace tamrik {
namespace {

using lua::Declare;

// The plain data that scripts read or fill in. The quoted names are what scripts see, so changing
// one breaks the scripts that use it, whereas a C++ member can be renamed freely along with its
// pointer here.
void DeclareRecords() {
  Declare<TSPlayerInfo>("FrameSync.TSPlayerInfo")
      .DescribeType(
          "A player of the game under way, as `owner` and `localOwner` of a synchronised behaviour "
          "name it.")
      .Transient("id", &TSPlayerInfo::id)
      .Describe("From 0 to 255.")
      .Transient("name", &TSPlayerInfo::name);
  // Two constructors, because a script may pass all three values at once or make an empty entry
  // and set its fields one by one. The id is taken as an int, so its range is stated in the text
  // rather than enforced by the type.
  Declare<TSEntityInfo>("FrameSync.TSEntityInfo")
      .DescribeType(
          "One player as the script names it at the start: exactly one is local on each peer.")
      .Constructor<>()
      .Constructor<int, std::string, bool>("(byteId, name, isLocal)")
      .Describe("`byteId` from 0 to 255.")
      .Transient("byteId", &TSEntityInfo::byteId)
      .Transient("name", &TSEntityInfo::name)
      .Transient("isLocal", &TSEntityInfo::isLocal);
  // The average is not stored: it comes from the two fields when asked for. With a sum of 120 over
  // a count of 3, `average` gives 40 and `averageFormatted` gives "40.00".
  Declare<CountInfo>("FrameSync.CountInfo")
      .DescribeType("A running count of the launcher's statistics, from `TSLauncher.GetCountInfo`.")
      .Constructor<>()
      .Transient("sum", &CountInfo::sum)
      .Transient("count", &CountInfo::count)
      .Describe("How many times something was counted.")
      .Method("average", &CountInfo::average)
      .Describe("`sum` over `count`; 0 before anything was counted.")
      .Method("averageFormatted", &CountInfo::averageFormatted)
      .Describe("The average as text, with two decimals.");
  // The enumerators are listed by hand, so a mode added in C++ stays unknown to scripts until it
  // has a pair here.
  lua::DeclareEnum<ReplayMode>("FrameSync.ReplayMode",
                               {{"NO_REPLAY", ReplayMode::NO_REPLAY},
                                {"RECORD_REPLAY", ReplayMode::RECORD_REPLAY},
                                {"LOAD_REPLAY", ReplayMode::LOAD_REPLAY},
                                {"ROLLBACK_REPLAY", ReplayMode::ROLLBACK_REPLAY}});
  // Opens the enum just declared once more, since the call above takes only its name and values.
  lua::Extend<ReplayMode>().DescribeType(
      "`NO_REPLAY` records nothing; `RECORD_REPLAY` records the inputs and snapshots of the game "
      "under way; `LOAD_REPLAY` plays a loaded record back; `ROLLBACK_REPLAY` starts from a "
      "record to roll back to, and records from there on.");
}

// Binds a setter and a getter for each kind of value an input can hold. The kind is fixed by the
// binding and not found out from the Lua value: the number 5 goes in as a byte through SetByte and
// as a 32-bit integer through SetInt.
void DeclareInput() {
  using T = TSInput;
  // Builds the setter for one kind. The argument serves only to carry its type, as Lua has no way
  // to name a C++ type: setter(int32_t()) yields a function taking an int key and an int32_t, and
  // the zero itself is dropped.
  const auto setter = [](auto type) {
    using Type = decltype(type);
    // Keys come from Lua as int and are stored as one byte. They must lie within 0 to 255, because
    // the cast keeps only the low eight bits.
    return [](int key, Type value) { T::Set(static_cast<uint8_t>(key), std::move(value)); };
  };
  // The counterpart of the setter, so a value is read back with the same type it was written with.
  const auto getter = [](auto type) {
    // The kind is given as a template argument because a key alone doesn't tell Get which type to
    // return.
    return [](int key) { return T::Get<decltype(type)>(static_cast<uint8_t>(key)); };
  };
  // Only static members: a script never holds an input of its own. What the calls act on depends
  // on the moment, the input being gathered for setters and the owner's input for getters.
  Declare<T>("FrameSync.TSInput")
      .DescribeType(
          "The input of one player for one tick: up to 255 values, each under a byte key. "
          "`OnSyncedInput` sets the local player's; in `OnSyncedUpdate` the getters read those of "
          "the behaviour's owner. Setting outside the gathering of an input is an error.")
      .Static("SetByte(key, value)", setter(uint8_t()))
      .Describe(
          "Sets the value under `key` (0 to 255) in the local input being gathered; each kind has "
          "its own setter and getter.")
      .Static("SetInt(key, value)", setter(int32_t()))
      .Describe("A 32-bit integer: one beyond that range is an error.")
      .Static("SetString(key, value)", setter(std::string()))
      .Static("SetNumber(key, value)", setter(fixed::Fixed()))
      .Describe("A fixed-point number.")
      .Static("SetVector3(key, value)", setter(fixed::Vector3()))
      .Static("SetVector2(key, value)", setter(fixed::Vector2()))
      .Static("SetBytes(key, value)",
              [](int key, std::string bytes) {
                // Text and byte strings both reach C++ as std::string. Wrapping these in ByteArray
                // keeps the kinds apart; without it the call would store a text, as SetString
                // does. GetBytes unwraps the same struct.
                T::Set(static_cast<uint8_t>(key), InputData::ByteArray{std::move(bytes)});
              })
      .Describe("A byte string.")
      .Static("GetByte(key)", getter(uint8_t()))
      .Describe(
          "The value under `key` in the input of the behaviour's owner for this tick; 0, \"\" or "
          "zero where it has none.")
      .Static("GetInt(key)", getter(int32_t()))
      .Static("GetString(key)", getter(std::string()))
      .Static("GetNumber(key)", getter(fixed::Fixed()))
      .Static("GetVector3(key)", getter(fixed::Vector3()))
      .Static("GetVector2(key)", getter(fixed::Vector2()))
      .Static("GetBytes(key)",
              [](int key) { return T::Get<InputData::ByteArray>(static_cast<uint8_t>(key)).bytes; })
      .StaticProperty("OwnerId", &T::OwnerId)
      .Describe("The player whose input the getters read now; -1 outside a step.");
  // The draws are shared by all scripts, so their number and order matter as well as the seed. If
  // one peer makes an additional draw, say in code that runs for its local player only, its later
  // draws of that tick no longer match the others'.
  Declare<TSRandom>("FrameSync.TSRandom")
      .DescribeType(
          "Random numbers for synchronised code: they depend only on the seed, the tick and the "
          "draws made in it, so every peer draws the same. Never use `math.random` there.")
      .Static("SetSeed(seed)", &TSRandom::SetSeed)
      .Describe(
          "Starts the numbers afresh from this seed; every peer must use the same. The physics "
          "launcher's `OnInit` starts them from seed 1.")
      .Static("Value", &TSRandom::Value)
      .Describe("A fixed-point number from 0 up to, not including, 1.")
      .Static("RangeInt(low, high)", &TSRandom::RangeInt)
      .Describe("From `low` up to, not including, `high`; `low` if there is nothing between them.")
      .Static("Range(low, high)", &TSRandom::Range)
      .Describe("A fixed-point number from `low` to `high`.");
}

// The base comes first, then the scripted component that names it as its own base, and last the
// overlay, which derives from the plain engine component and takes no part in synchronised
// callbacks.
void DeclareBehaviours() {
  // `ownerIndex` changes meaning at the start: a 1 set beforehand is a place in the list of
  // players, while a 1 read afterwards is the player whose id is 1. The launcher fills in the
  // owners, so they are of use only once the game has started.
  Declare<SyncedBehaviour, engine::Component>("FrameSync.SyncedBehaviour")
      .DescribeType(
          "The base of the components that the lockstep launcher keeps in step with its game, such "
          "as `TSLuaBehaviour`.")
      .Transient("numberOfPlayers", &SyncedBehaviour::numberOfPlayers)
      .Describe("In the game under way.")
      .Field("ownerIndex", &SyncedBehaviour::ownerIndex)
      .Describe(
          "Before the start, the position of its owner among the players; then the owner's id, or "
          "-1 for none.")
      .Transient("owner", &SyncedBehaviour::owner)
      .Describe("The player it belongs to, whose input its `OnSyncedUpdate` reads.")
      .Transient("localOwner", &SyncedBehaviour::localOwner)
      .Describe("The player of this peer.");
  // The callbacks are not bound as methods. Scripts get them by putting functions of these names
  // in the component's table, so this text is where a script's author finds them, and a callback
  // added in C++ has to be added to it too.
  DeclareScripted<TSLuaBehaviour, SyncedBehaviour>("FrameSync", "TSLuaBehaviour")
      .DescribeType(
          "The synchronised twin of `LuaBehaviour`: the functions of its table get the table and "
          "nil for `Awake`, `Start`, `Update`, `FixedUpdate`, `LateUpdate`, `OnEnable`, "
          "`OnDisable`, `OnDestroy`; the lockstep launcher's `OnSyncedStart`, "
          "`OnSyncedStartLocalPlayer`, `OnGamePaused`, `OnGameUnPaused`, `OnGameEnded`, "
          "`OnPreSyncedUpdate`, `OnSyncedUpdate`, `OnSyncedInput`, and `OnPlayerDisconnection` "
          "(the player's id); and, under either launcher, `OnSyncedCollisionEnter`, "
          "`OnSyncedCollisionStay`, `OnSyncedCollisionExit`, `OnSyncedTriggerEnter`, "
          "`OnSyncedTriggerStay` and `OnSyncedTriggerExit` with a `TSCollision` or `TSCollision2D` "
          "whose `gameObject` is the other object. The physics launcher calls only the contact "
          "functions: it drives no synchronised start or step. `OnDrawGizmos` gets the table "
          "alone. Its table holds it as `tsLuaBehaviour`.");
  // `text` has a getter and no setter. The overlay rebuilds the string in each LateUpdate while
  // its engine exists, so a reader sees the counters as of the last one.
  Declare<StatsOverlay, engine::Component>("FrameSync.StatsOverlay")
      .DescribeType(
          "The launcher's statistics on the screen, when the configuration's `showStats` is set.")
      .Property("text", &StatsOverlay::Text)
      .Describe("What it shows: ticks, ping, rollbacks and the rest.");
}

// Messages pass both ways through this one type: the Add functions store the game's Lua functions,
// the engine's calls run them, and ReceivedEvent carries what the socket brought back to the
// engine.
void DeclareCommunicator() {
  using T = TSCommunicator;
  Declare<T>("FrameSync.TSCommunicator")
      .DescribeType(
          "The lockstep engine's transport: it hands what the engine sends to the game's "
          "functions, and takes back what arrives. `TSLauncher.RegisterCommunicatorListener` sets "
          "all four.")
      .Method("AddPingEventListener(ping)", &T::AddPingEventListener)
      .Describe("`ping()` gives the round-trip time in milliseconds.")
      .Method("AddRaiseEventListener(raise)", &T::AddRaiseEventListener)
      .Describe(
          "`raise(code, buffer, reliable, players)` is called with each message the engine sends, "
          "`players` being the recipients' ids joined by \"|\", or nil for everybody; the game "
          "sends `buffer.buffer` through its own socket.")
      .Method("AddCheckEventListener(check)", &T::AddCheckEventListener)
      .Describe(
          "`check(state)` hears 1 after each checksum that agrees, 0 after one that does not, and "
          "2 when the game cannot go on.")
      .Method("AddSendSnapshotEvent(raise)", &T::AddSendSnapshotEvent)
      .Describe(
          "`upload(tick)` gives the request for the record saved at that tick as JSON text, with "
          "\"url\", \"method\", \"header\" and \"body\", or \"\" for no upload.")
      .Method("RoundTripTime", &T::RoundTripTime)
      .Describe("What `ping()` says, in milliseconds.")
      .Method("OnRaiseEvent(code, message, reliable, toPlayers)", &T::OnRaiseEvent)
      .Describe("Hands a message of the engine to `raise`.")
      .Method("OnCheckStepEvent(state)",
              [](T& self, int state) { self.OnCheckStepEvent(static_cast<CheckState>(state)); })
      .Describe("Hands a check state to `check`.")
      .Method("ReceivedEvent(code, content, senderId)",
              [](T& self, int code, const TSByteBuffer& content, int senderId) {
                // The code is a byte on the engine's side, so a script must pass 0 to 255. The
                // sender's id is handed on, but the communicator does not use it.
                self.ReceivedEvent(static_cast<uint8_t>(code), content, senderId);
              })
      .Describe("Gives the engine a message that arrived from `senderId`.")
      .Method("OnReplayRecordSave(record, numberOfPlayers, tick)", &T::OnReplayRecordSave)
      .Describe(
          "Posts a saved record as `upload(tick)` asks: its bytes as the array \"snapshot\" of "
          "numbers in the body.")
      .Static("SendSnapshot(snapshot, extdata)", &T::SendSnapshot)
      .Describe(
          "Posts `extdata`'s \"body\" to its \"url\" (by its \"method\", \"POST\" if none, and "
          "with its \"header\"), with the record's bytes added as the member \"snapshot\". Any "
          "thread.")
      .Method("CleanUp", &T::CleanUp)
      .Describe("Takes away the last function given for each of the four.");
}

// The engine is bound by its abstract type, so scripts see the same members whichever kind the
// launcher runs.
void DeclareEngine() {
  using T = AbstractLockstep;
  // No constructor is declared, and `ReplayMode` has only a getter: through this object a script
  // can look at the engine's mode but not switch it.
  Declare<T>("FrameSync.AbstractLockstep")
      .DescribeType(
          "The lockstep engine of a launcher: plain, or rolling back when the configuration's "
          "`rollbackWindow` is above 0.")
      .Method("GetCurTicks", &T::GetCurTicks)
      .Describe("Ticks simulated so far.")
      .Property("ReplayMode", &T::GetReplayMode)
      .Describe("A `ReplayMode`.")
      .Method("SerializerWorld", &T::SerializerWorld)
      .Describe("The world as the JSON text of a snapshot.");
}

}  // namespace

// A new group has to be called from here, or its types never reach the scripts.
void DeclareLockstepTypes() {
  DeclareRecords();
  DeclareInput();
  DeclareBehaviours();
  DeclareCommunicator();
  DeclareEngine();
  DeclareLockstepLauncher();
}

}  // namespace tamrik
