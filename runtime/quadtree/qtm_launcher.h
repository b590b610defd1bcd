#pragma once

#include <unordered_map>

#include "platform/base/event.h"
#include "platform/engine/scene/camera.h"
#include "platform/render/world/gizmos.h"
#include "runtime/core/mono_singleton.h"
#include "runtime/quadtree/qtm_config.h"
#include "runtime/quadtree/quad_tree.h"

namespace tamrik::quadtree {

enum class QTMState {
  NORMAL,       ///< No map.
  INITIALIZED,  ///< A map, not yet walked.
  STARTED,
};

using QTMEvent = Event<std::shared_ptr<ObjData>>;

/// An object that the scripts have been told to create.
struct SceneObjData {
  std::shared_ptr<ObjData> objData;
};

/// The scripts' entry to the map: it takes their records, and tells them when to create and destroy
/// the objects. Listeners may call any of this; their failure ends the walk and reaches its caller.
class QTMLauncher final : public MonoSingleton<QTMLauncher>,
                          public IQTMLanucher,
                          public render::GizmoDrawer {
 public:
  std::shared_ptr<QTMConfig> customConfig;
  Ref<engine::Camera> camera;
  QTMState qtmState = QTMState::NORMAL;
  std::shared_ptr<QuadTree> worldMap;

  /// For each id these alternate, beginning with `CreateEvent`.
  QTMEvent CreateEvent, DestoryEvent;

  /// Gives the camera its `QTMCamera` and builds an empty map. What an earlier map announced is not
  /// withdrawn: `OnReset` does that.
  void OnInit(std::shared_ptr<QTMConfig> config, Ref<engine::Camera> mapCamera);
  void AddEventListener(QTMEvent::Listener createEvent, QTMEvent::Listener destroyEvent);

  /// Withdraws every object and builds an empty map, which waits for `OnStart`.
  void OnReset();
  void OnStart() { qtmState = QTMState::STARTED; }
  /// Walks the map, once it is started.
  void OnUpdate();

  void CreateBody(int rid, Vector3 position, Quaternion rotation, Vector3 localScale,
                  Vector3 modelSize);
  void RemoveBody(int rid);

  /// These change the record where it is: it stays in its node, and nothing is announced.
  void SetBodyPosition(int rid, Vector3 position) { Set(rid, &ObjData::pos, position); }
  void SetBodyQuaternion(int rid, Quaternion rotation) { Set(rid, &ObjData::rot, rotation); }
  void SetBodyScale(int rid, Vector3 scale) { Set(rid, &ObjData::scale, scale); }
  void SetBodyModelSize(int rid, Vector3 modelSize) { Set(rid, &ObjData::size, modelSize); }

  void LoadAsync(const std::shared_ptr<ObjData>& objData) override;
  void UnloadAsync(int rid) override;

 private:
  using MonoSingleton::OnInit;

  void CreateMap();
  void DestoryMap();
  void OnDrawGizmos() override;

  /// A share in the map, since a listener may replace it. Null, with a log line, if there is none.
  std::shared_ptr<QuadTree> MapToEdit() const;

  template <class Value>
  void Set(int rid, Value ObjData::*field, Value value) {
    const auto map = MapToEdit();
    if (const auto record = map ? map->FindObjData(rid) : nullptr) *record.*field = value;
  }

  std::unordered_map<int, SceneObjData> activeSceneObjDatas;
};

}  // namespace tamrik::quadtree
