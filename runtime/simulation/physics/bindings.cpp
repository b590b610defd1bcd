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
  if (!table && chunk && KeltoEnv::GetLuaEnv()) {
    table = lua::Table(KeltoEnv::GetLuaEnv()->Run(*chunk, "chunk"));
  }
  if (!table) throw Error("a TSByteBuffer needs a table of bytes, or a chunk that returns one");
  const auto bytes = table.As<std::vector<uint8_t>>();
  return TSByteBuffer(std::string(bytes.begin(), bytes.end()));
}

void DeclareByteBuffer() {
  // Native code may copy a buffer from memory; a script cannot name an address, which could be any.
  lua::DeclareValue<TSByteBuffer>("FrameSync.TSByteBuffer")
      .Constructor<>()
      .Constructor<std::string>("(bytes)")
      .Constructor<std::string, int>("(bytes, length)")
      .Factory("(chunk, table)", &BufferFromTable)
      .Field("buffer", &TSByteBuffer::buffer)
      .Field("Length", &TSByteBuffer::Length)
      .Method("BytesToLuaTable", [](const TSByteBuffer& self) {
        return std::vector<uint8_t>(self.Bytes().begin(), self.Bytes().end());
      });
}

void DeclareConfig() {
  using T = LockstepConfig;
  Declare<T, Object>("FrameSync.LockstepConfig")
      .Constructor<>()
      .StaticField("COLLISION_LAYERS", &T::COLLISION_LAYERS)
      .StaticField("COLLISION_TOGGLES", &T::COLLISION_TOGGLES)
      .Field("syncWindow", &T::syncWindow)
      .Field("rollbackWindow", &T::rollbackWindow)
      .Field("panicWindow", &T::panicWindow)
      .Field("physics2DEnabled", &T::physics2DEnabled)
      .Field("physics2DIgnoreMatrix", &T::physics2DIgnoreMatrix)
      .Field("gravity2D", &T::gravity2D)
      .Field("speculativeContacts2D", &T::speculativeContacts2D)
      .Field("physics3DEnabled", &T::physics3DEnabled)
      .Field("physics3DIgnoreMatrix", &T::physics3DIgnoreMatrix)
      .Field("gravity3D", &T::gravity3D)
      .Field("speculativeContacts3D", &T::speculativeContacts3D)
      .Field("sleepEnable", &T::sleepEnable)
      .Field("showStats", &T::showStats)
      .Field("lockedTimeStep", &T::lockedTimeStep)
      .Field("snapshotWindwow", &T::snapshotWindwow)
      .Method("GetIgnoreLayerCollision(layerA, layerB)", &T::GetIgnoreLayerCollision);

  lua::DeclareEnum<StartState>("FrameSync.StartState",
                               {{"BEHAVIOR_INITIALIZED", StartState::BEHAVIOR_INITIALIZED},
                                {"FIRST_UPDATE", StartState::FIRST_UPDATE},
                                {"STARTED", StartState::STARTED}});
}

void DeclareLauncher() {
  using T = TSPhysicsLauncher;
  DeclareService<T>("FrameSync.TSPhysicsLauncher")
      .Method("OnInit(config)",
              [](T& self, lua::Required<LockstepConfig> config) { self.OnInit(config); })
      .Method("OnReset", &T::OnReset)
      .Method("OnStart", &T::OnStart)
      .Method("OnUpdate", &T::OnUpdate)
      .Method("SyncedInstantiate(template)",
              [](T& self, SceneObject& original) { return self.SyncedInstantiate(original); })
      .Method(
          "SyncedInstantiate(template, position, rotation)",
          [](T& self, SceneObject& original, fixed::Vector3 position, fixed::Quaternion rotation) {
            return self.SyncedInstantiate(original, position, rotation);
          })
      .Method("AddBody(object, position, rotation)", &T::AddBody)
      .Method("RemoveBody(object)", &T::RemoveBody)
      .Method("Remove(object)", &T::RemoveBody)
      .Method("GetSceneObjectByBodyId(bodyId)", &T::GetSceneObjectByBodyId)
      .Method("GetSnapshot", &T::GetSnapshot)
      .Method("UseSnapshot(tick, snapshot)",
              [](T& self, int tick, const TSByteBuffer& snapshot) {
                self.UseSnapshot(tick, snapshot.Bytes());
              })
      .Method("UseSnapshot(tick, text)", &T::UseSnapshot)
      .Defaults("")
      .Method("SendSnapshot(url, method, headers, data, callBack)", &T::SendSnapshot)
      .Property("Gravity3D", &T::Gravity3D)
      .Property("Gravity2D", &T::Gravity2D)
      .Property("Tick", &T::Tick)
      .Property("State", &T::State)
      .Property("LockedTimeStep", &T::LockedTimeStep);
}

void DeclareWorlds() {
  Declare<WorldClone>("FrameSync.WorldClone")
      .Property("checksum", &WorldClone::Checksum)
      .Method("Clone(withChecksum)", &WorldClone::Clone)
      .Defaults(false)
      .Method("Restore", &WorldClone::Restore)
      .Method("Serializer", &WorldClone::Serializer)
      .Method("Deserializer(text)", &WorldClone::Deserializer)
      .Defaults("");

  Declare<WorldManager>("FrameSync.WorldManager")
      .Transient("LockedTimeStep", &WorldManager::lockedTimeStep)
      .Method("Init", &WorldManager::Init)
      .Method("UpdateStep", &WorldManager::UpdateStep)
      .Method("AddBodies(object)", &WorldManager::AddBodies)
      .Method("GetWorldClone",
              [](WorldManager& self) { return std::shared_ptr(self.GetWorldClone()); });

  Declare<PhysicsManager>("FrameSync.PhysicsManager")
      .StaticField("instance", &PhysicsManager::instance)
      .Static("New(config)", &PhysicsManager::New)
      .Static("Destory", &PhysicsManager::Destory)
      .Static("InitTest3D", &PhysicsManager::InitTest3D)
      .Static("InitTest2D", &PhysicsManager::InitTest2D);

  Declare<ChecksumExtractor>("FrameSync.ChecksumExtractor")
      .Static("Init(physicsManager)",
              [](lua::Required<WorldManager> manager) { ChecksumExtractor::Init(manager); })
      .Static("GetEncodedChecksum", &ChecksumExtractor::GetEncodedChecksum)
      .Static("Compress(text)", &ChecksumExtractor::Compress)
      .Static("UnCompress(text)", &ChecksumExtractor::UnCompress);
}

void DeclareStopwatch() {
  Declare<TSTest>("FrameSync.TSTest")
      .Static("Start", &TSTest::Start)
      .Static("Stop", &TSTest::Stop)
      .Static("Reset", &TSTest::Reset)
      .Static("Restart", &TSTest::Restart)
      .Static("elapsedTime", &TSTest::elapsedTime)
      .Static("Add(n, a, b)", &TSTest::Add)
      .Static("Sub(n, a, b)", &TSTest::Sub)
      .Static("Mult(n, a, b)", &TSTest::Mult)
      .Static("Div(n, a, b)", &TSTest::Div)
      .Static("Sin(n, a)", &TSTest::Sin)
      .Static("Cos(n, a)", &TSTest::Cos);
}

}  // namespace

void DeclareSyncedPhysicsTypes() {
  DeclareByteBuffer();
  DeclareConfig();
  DeclareSyncedComponents();
  DeclareWorlds();
  DeclareLauncher();
  DeclareStopwatch();
}

}  // namespace tamrik
