/*
 * Opens the fixed-point physics to Lua under the name `FrameSync`, mostly by binding C++ members
 * directly and adding a thin lambda where an argument needs checking or converting. A
 * configuration goes into the launcher, which builds a world, steps it and hands out snapshots as
 * byte buffers that it can load again. Scripts may also work one level lower, with the world
 * manager and its clones. Both launchers share the one current manager, so building a world in one
 * takes it from the other. The quoted names are what scripts call, and the C++ compiler cannot
 * find their users when one changes.
 */
#include "runtime/simulation/physics/bindings.h"

#include "runtime/core/declare_service.h"
#include "runtime/scripting/kelto_env.h"
#include "runtime/simulation/physics/checksum_extractor.h"
#include "runtime/simulation/physics/components/bindings.h"
#include "runtime/simulation/physics/ts_physics_launcher.h"
#include "runtime/simulation/physics/ts_test.h"

namespace tamrik {
namespace {

using engine::SceneObject;
using lua::Declare;

/// The bytes in `table`, or in the table that `chunk` returns if that is nil.
TSByteBuffer BufferFromTable(const std::optional<std::string>& chunk, lua::Table table) {
  // A table that is given wins, and the chunk is then not run at all. Without a Lua environment
  // the chunk cannot run either, and the call ends in the error below.
  if (!table && chunk && KeltoEnv::GetLuaEnv()) {
    table = lua::Table(KeltoEnv::GetLuaEnv()->Run(*chunk, "chunk"));
  }
  if (!table) throw Error("a TSByteBuffer needs a table of bytes, or a chunk that returns one");
  // Each table entry becomes one byte, in order from index 1.
  const auto bytes = table.As<std::vector<uint8_t>>();
  // The length comes from the iterators, not from a terminating zero, so zero bytes survive: {65,
  // 0, 66} gives a buffer of three bytes.
  return TSByteBuffer(std::string(bytes.begin(), bytes.end()));
}

// A buffer keeps its bytes and its `Length` apart: one made from "abcdef" and 4 still holds six
// bytes, but reads as "abcd". Code that takes a buffer should therefore go through `Bytes()`, as
// `UseSnapshot` does, and not through the `buffer` field.
void DeclareByteBuffer() {
  // Native code may copy a buffer from memory; a script cannot name an address, which could be any.
  lua::DeclareValue<TSByteBuffer>("FrameSync.TSByteBuffer")
      .DescribeType(
          "The bytes of a message, snapshot or record on their way to or from the scripts.")
      .Constructor<>()
      .Constructor<std::string>("(bytes)")
      .Constructor<std::string, int>("(bytes, length)")
      .Describe("The bytes with a `Length` of their own, which may be less than theirs.")
      .Factory("(chunk, table)", &BufferFromTable)
      .Describe(
          "From a table of byte values counted from 1, or, if `table` is nil, from the table that "
          "the Lua chunk `chunk` returns.")
      .Field("buffer", &TSByteBuffer::buffer)
      .Describe("All the bytes held; only the first `Length` count.")
      .Field("Length", &TSByteBuffer::Length)
      .Describe(
          "How many of `buffer`'s bytes count; more than it holds is an error where they are read.")
      .Method("BytesToLuaTable",
              [](const TSByteBuffer& self) {
                // As `uint8_t`, a byte of 200 reaches Lua as 200 even where `char` is signed,
                // which would make it -56. The two iterators form one range only as long as
                // `Bytes()` refers to the buffer's own storage and does not return a fresh string
                // at each call.
                return std::vector<uint8_t>(self.Bytes().begin(), self.Bytes().end());
              })
      .Describe("The first `Length` bytes as numbers in a table counted from 1.");
}

void DeclareConfig() {
  using T = LockstepConfig;
  // The defaults in these descriptions are only text: nothing here sets them, so a changed default
  // in `LockstepConfig` has to be repeated here. The windows are counts, not times: at 0.02 s a
  // step, a `syncWindow` of 10 delays input by about 0.2 s, and a `snapshotWindwow` of 100 means a
  // partial snapshot about every 2 s. In the ignore matrices, layers 2 and 5 are entry 2 × 32 + 5
  // + 1 = 70 in Lua, or 163 in the other order, and the last pair, 31 and 31, is entry 1024.
  Declare<T, Object>("FrameSync.LockstepConfig")
      .DescribeType("The configuration asset of a lockstep game or of the physics launcher.")
      .Constructor<>()
      .StaticField("COLLISION_LAYERS", &T::COLLISION_LAYERS)
      .Describe("32: the layers 0 to 31.")
      .StaticField("COLLISION_TOGGLES", &T::COLLISION_TOGGLES)
      .Describe("1024, the entries of an ignore matrix.")
      .Field("syncWindow", &T::syncWindow)
      .Describe("Ticks of input delay; 10 by default.")
      .Field("rollbackWindow", &T::rollbackWindow)
      .Describe("Ticks that may be rolled back; 0, the default, for none.")
      .Field("panicWindow", &T::panicWindow)
      .Describe("Updates stalled for lack of input before the game panics; 100 by default.")
      .Field("physics2DEnabled", &T::physics2DEnabled)
      .Describe("Builds a 2D world, unless `physics3DEnabled` is set too, which wins.")
      .Field("physics2DIgnoreMatrix", &T::physics2DIgnoreMatrix)
      .Describe(
          "1024 flags: the pair of layers a and b (from 0) is entry a × 32 + b, counted from 1 in "
          "Lua; either order may be set.")
      .Field("gravity2D", &T::gravity2D)
      .Describe("(0, −10) by default.")
      .Field("speculativeContacts2D", &T::speculativeContacts2D)
      .Describe(
          "Finds contacts a little before bodies touch, so that fast ones don't pass through each "
          "other.")
      .Field("physics3DEnabled", &T::physics3DEnabled)
      .Describe("Builds a 3D world; it wins over `physics2DEnabled`. True by default.")
      .Field("physics3DIgnoreMatrix", &T::physics3DIgnoreMatrix)
      .Describe("As `physics2DIgnoreMatrix`, for the 3D world.")
      .Field("gravity3D", &T::gravity3D)
      .Describe("(0, −10, 0) by default.")
      .Field("speculativeContacts3D", &T::speculativeContacts3D)
      .Describe("As `speculativeContacts2D`, for the 3D world.")
      .Field("sleepEnable", &T::sleepEnable)
      .Describe("Lets resting 3D bodies fall asleep; off by default.")
      .Field("showStats", &T::showStats)
      .Describe("Shows the lockstep launcher's statistics on the screen.")
      .Field("lockedTimeStep", &T::lockedTimeStep)
      .Describe("Seconds of one step: the fixed-point number nearest below 0.02 by default.")
      .Field("snapshotWindwow", &T::snapshotWindwow)
      .Describe("Ticks from one partial snapshot to the next; 0 for none; 100 by default.")
      .Method("GetIgnoreLayerCollision(layerA, layerB)", &T::GetIgnoreLayerCollision)
      .Describe(
          "By the matrix of the world this configuration builds; either order of the pair counts.");

  // The launcher's `State` reports one of these. A state added to the C++ enum has no name in
  // scripts until it is listed here as well.
  lua::DeclareEnum<StartState>("FrameSync.StartState",
                               {{"BEHAVIOR_INITIALIZED", StartState::BEHAVIOR_INITIALIZED},
                                {"FIRST_UPDATE", StartState::FIRST_UPDATE},
                                {"STARTED", StartState::STARTED}});
}

void DeclareLauncher() {
  using T = TSPhysicsLauncher;
  // The calls have an order: `OnInit` builds the world, `OnStart` releases it, and only then does
  // `OnUpdate` step it; after `OnReset` the script needs `OnStart` again. The tick decides whether
  // a snapshot carries a checksum: one taken at tick 200 does, one at 250 does not. `SendSnapshot`
  // adds to the caller's object, so `{"room":7}` is posted as `{"room":7,"snapshot":"..."}`.
  // `Remove` and `RemoveBody` are bound to the same function and cannot drift apart.
  DeclareService<T>("FrameSync.TSPhysicsLauncher")
      .DescribeType(
          "The deterministic physics without the lockstep engine: the script steps a 2D or 3D "
          "world itself, and takes and loads its snapshots. Contacts reach a "
          "`FrameSync.TSLuaBehaviour` on either object as `OnSyncedCollisionEnter` and the rest; "
          "`OnSyncedStart` and `OnSyncedUpdate` come only from the lockstep launcher.")
      .Method("OnInit(config)",
              [](T& self, lua::Required<LockstepConfig> config) { self.OnInit(config); })
      .Describe(
          "Builds the world that the configuration asks for and makes it the current one, "
          "resetting `Tick`; nil is an error. Call `OnStart` before stepping.")
      .Method("OnReset", &T::OnReset)
      .Describe(
          "Takes the bodies of the scene out and replaces the world with an empty one, which waits "
          "for `OnStart` again.")
      .Method("OnStart", &T::OnStart)
      .Describe("Lets `OnUpdate` step the world.")
      .Method("OnUpdate", &T::OnUpdate)
      .Describe(
          "One step of `LockedTimeStep`, once started; nothing before. The contact functions of "
          "the synchronised components run inside it.")
      .Method("SyncedInstantiate(template)",
              [](T& self, SceneObject& original) { return self.SyncedInstantiate(original); })
      .Describe("Instantiates a template at its own pose and adds its bodies.")
      .Method(
          "SyncedInstantiate(template, position, rotation)",
          [](T& self, SceneObject& original, fixed::Vector3 position, fixed::Quaternion rotation) {
            // A lambda for each form picks the C++ overload by its arguments, since
            // `&T::SyncedInstantiate` alone would not say which is meant. The pose stays in
            // fixed-point numbers all the way, so no float rounding enters the simulation through
            // it.
            return self.SyncedInstantiate(original, position, rotation);
          })
      .Describe(
          "Instantiates a template at that fixed-point pose and adds its bodies; if the bodies "
          "cannot be added, the copy is destroyed and the error goes on.")
      .Method("AddBody(object, position, rotation)", &T::AddBody)
      .Describe(
          "Adds a body for every synchronised collider in the object and its children, and places "
          "its `TSTransform` or `TSTransform2D` at that pose (in 2D, x and y, and the rotation "
          "about z). Without a world it logs a line and does nothing.")
      .Method("RemoveBody(object)", &T::RemoveBody)
      .Describe(
          "Takes the bodies of every collider in the object and its children out of the world; the "
          "object stays. Without a world it logs a line and does nothing.")
      .Method("Remove(object)", &T::RemoveBody)
      .Describe("The same operation as `RemoveBody`.")
      .Method("GetSceneObjectByBodyId(bodyId)", &T::GetSceneObjectByBodyId)
      .Describe("The object of the 2D body with that id, or nil; a 3D world is an error.")
      .Method("GetSnapshot", &T::GetSnapshot)
      .Describe(
          "The world as compact JSON text, in a buffer; its checksum is worked out only when "
          "`Tick` is a multiple of 100. Without a world it is an error.")
      .Method("UseSnapshot(tick, snapshot)",
              [](T& self, int tick, const TSByteBuffer& snapshot) {
                // Ends in the same function as the text form, so the rules for empty and failing
                // input hold here too: a buffer whose `Length` is 0 changes neither the world nor
                // `Tick`. Passing `buffer` itself would also hand over the bytes beyond `Length`.
                self.UseSnapshot(tick, snapshot.Bytes());
              })
      .Describe("Loads a snapshot buffer's first `Length` bytes as text, as the other form does.")
      .Method("UseSnapshot(tick, text)", &T::UseSnapshot)
      .Defaults("")
      .Describe(
          "Makes the world what the snapshot says and `Tick` the given tick. An empty text does "
          "nothing; one that cannot be loaded is an error and changes nothing.")
      .Method("SendSnapshot(url, method, headers, data, callBack)", &T::SendSnapshot)
      .Describe(
          "Posts `data`, a JSON object as text, with the snapshot's text added as its member "
          "\"snapshot\", as `HttpManager:Post` does (5000 ms); `callBack(body)` gets the answer.")
      .Property("Gravity3D", &T::Gravity3D)
      .Describe("The configuration's.")
      .Property("Gravity2D", &T::Gravity2D)
      .Property("Tick", &T::Tick)
      .Describe("Steps since the world was built, or the tick given with the last snapshot loaded.")
      .Property("State", &T::State)
      .Describe(
          "A `StartState`: 1 once a world is built, 2 after `OnStart`, 0 after `OnReset` tears it "
          "down.")
      .Property("LockedTimeStep", &T::LockedTimeStep)
      .Describe("Seconds of one step, from the configuration.");
}

void DeclareWorlds() {
  // One clone can serve for a whole game, as in the frames of `RollbackLockstep`: `Clone` before a
  // step, `Restore` to go back to that moment. `Deserializer` fills only the clone; the world
  // itself changes when `Restore` is called after it. `checksum` belongs to the saved state, not
  // to the present one, and is there only if that state was taken with `Clone(true)`.
  Declare<WorldClone>("FrameSync.WorldClone")
      .DescribeType(
          "A saved state of one physics world, to be filled again and again. It stays safe to hold "
          "after its world is gone; using it then is an error.")
      .Property("checksum", &WorldClone::Checksum)
      .Describe("The encoded checksum taken with the state; empty if none was asked for.")
      .Method("Clone(withChecksum)", &WorldClone::Clone)
      .Defaults(false)
      .Describe("Takes the world's present state and, if asked, its checksum.")
      .Method("Restore", &WorldClone::Restore)
      .Describe(
          "Makes the world what it was, so that the same steps give the same results and contact "
          "events. Bodies added since leave it and bodies removed since come back, without removal "
          "notices.")
      .Method("Serializer", &WorldClone::Serializer)
      .Describe("The state as compressed JSON text.")
      .Method("Deserializer(text)", &WorldClone::Deserializer)
      .Defaults("")
      .Describe(
          "Loads what `Serializer` wrote; an empty text does nothing, and a failure leaves the "
          "clone as it was.");

  // `LockedTimeStep` has to be set before `Init`, which reads it; a value set later does not reach
  // the world already built. `AddBodies` skips colliders that have a body, so a second call on the
  // same object adds nothing. `GetWorldClone` hands its result to a `shared_ptr`, so that a script
  // can hold the clone for as long as it likes, even beyond the life of the world.
  Declare<WorldManager>("FrameSync.WorldManager")
      .DescribeType(
          "A 2D or 3D fixed-point world joined to the scene objects whose colliders are its "
          "bodies; both launchers work through one.")
      .Transient("LockedTimeStep", &WorldManager::lockedTimeStep)
      .Describe("Seconds of one step; read by `Init`.")
      .Method("Init", &WorldManager::Init)
      .Describe("Builds an empty world and points the checksum at it.")
      .Method("UpdateStep", &WorldManager::UpdateStep)
      .Describe("One step, then the delivery of its contacts.")
      .Method("AddBodies(object)", &WorldManager::AddBodies)
      .Describe(
          "Adds a body for every collider in the object and its children that has none in the "
          "world.")
      .Method("GetWorldClone",
              [](WorldManager& self) { return std::shared_ptr(self.GetWorldClone()); })
      .Describe("A new, empty clone of this world: `Clone` fills it.");

  // `New` alone does not give a usable world: the script goes on to set `LockedTimeStep`, call
  // `Init` and add bodies, while the two test functions return one that is ready. Because body ids
  // start from 0 again after `Destory`, an id kept from the old world may name a different body in
  // the next.
  Declare<PhysicsManager>("FrameSync.PhysicsManager")
      .DescribeType(
          "Holds the current world manager, which both launchers use; whichever builds a world "
          "last replaces the other's.")
      .StaticField("instance", &PhysicsManager::instance)
      .Describe("The current world manager, or nil.")
      .Static("New(config)", &PhysicsManager::New)
      .Describe(
          "Makes the manager that the configuration asks for the current one, and gives it; 3D "
          "wins when both are enabled. The caller sets its `LockedTimeStep` and calls `Init`.")
      .Static("Destory", &PhysicsManager::Destory)
      .Describe("Disposes of the current manager; the next world numbers its bodies from 0 again.")
      .Static("InitTest3D", &PhysicsManager::InitTest3D)
      .Describe(
          "A new 3D world, made current and ready, with gravity (0, −10, 0) and a step of 0.02 s: "
          "for tests.")
      .Static("InitTest2D", &PhysicsManager::InitTest2D)
      .Describe("The same in 2D.");

  // `WorldManager.Init` already points the checksum at its own world, so `Init` here is for
  // choosing another. The digest is taken over two bytes for each UTF-16 unit: "A" is hashed as
  // 65, 0, so an MD5 of the plain ASCII text will not match. `Compress` concerns layout only and
  // turns `{"a": 1}` into `{"a":1}`; the compressed text of `WorldClone.Serializer` is something
  // else.
  Declare<ChecksumExtractor>("FrameSync.ChecksumExtractor")
      .Static("Init(physicsManager)",
              [](lua::Required<WorldManager> manager) { ChecksumExtractor::Init(manager); })
      .Describe("Names the world whose checksum `GetEncodedChecksum` gives, without keeping it.")
      .Static("GetEncodedChecksum", &ChecksumExtractor::GetEncodedChecksum)
      .Describe(
          "The world checksum that peers compare: the MD5 digest of its text in UTF-16 "
          "little-endian, as 32 upper-case hexadecimal digits. An error if the world is gone.")
      .Static("Compress(text)", &ChecksumExtractor::Compress)
      .Describe("JSON without the white space outside strings.")
      .Static("UnCompress(text)", &ChecksumExtractor::UnCompress)
      .Describe("JSON indented by four spaces; unchanged if it is not JSON.");
}

void DeclareStopwatch() {
  // All members are static, so every script shares the one stopwatch. `Start` resumes: 30 ms, a
  // `Stop`, then 20 ms more read as 50, where `Restart` in place of the second `Start` would read
  // 20. A timed operation such as `Add` wipes a measurement in progress, so the two cannot be
  // nested. Times are whole milliseconds, so `n` has to be large enough for the loop to last
  // several of them.
  Declare<TSTest>("FrameSync.TSTest")
      .DescribeType("One stopwatch, for timing the fixed-point operations.")
      .Static("Start", &TSTest::Start)
      .Describe(
          "Runs the stopwatch by the wall clock, on from the time it holds; nothing if it runs "
          "already.")
      .Static("Stop", &TSTest::Stop)
      .Describe("Holds the time gathered so far.")
      .Static("Reset", &TSTest::Reset)
      .Describe("Stops it at zero.")
      .Static("Restart", &TSTest::Restart)
      .Describe(
          "Runs it from zero. The timed operations below restart it too, and leave it stopped.")
      .Static("elapsedTime", &TSTest::elapsedTime)
      .Describe("Whole milliseconds on the stopwatch.")
      .Static("Add(n, a, b)", &TSTest::Add)
      .Describe(
          "Milliseconds that `n` fixed-point additions of a and b take; 0 if `n` is below 1. "
          "`Sub`, `Mult`, `Div`, `Sin` and `Cos` do the same.")
      .Static("Sub(n, a, b)", &TSTest::Sub)
      .Static("Mult(n, a, b)", &TSTest::Mult)
      .Static("Div(n, a, b)", &TSTest::Div)
      .Static("Sin(n, a)", &TSTest::Sin)
      .Static("Cos(n, a)", &TSTest::Cos);
}

}  // namespace

void DeclareSyncedPhysicsTypes() {
  // Buffers and the configuration come before the launcher, whose methods take both.
  DeclareByteBuffer();
  DeclareConfig();
  DeclareSyncedComponents();
  DeclareWorlds();
  DeclareLauncher();
  DeclareStopwatch();
}

}  // namespace tamrik
