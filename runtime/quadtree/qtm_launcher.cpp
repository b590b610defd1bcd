/*
 * Joins the scripts to the tree: edits go down into the map, and its announcements come back up as
 * events. `activeSceneObjDatas` holds what has been announced and not yet withdrawn, and it
 * filters out repeats in both directions. Listeners may replace the map in the middle of a call,
 * so the methods that can reach them hold their own share in it.
 */
#include "runtime/quadtree/qtm_launcher.h"

#include "runtime/quadtree/qtm_camera.h"

namespace tamrik::quadtree {

void QTMLauncher::OnInit(std::shared_ptr<QTMConfig> config, Ref<engine::Camera> mapCamera) {
  customConfig = std::move(config);
  camera = std::move(mapCamera);
  if (!camera) throw Error("QTMLauncher.OnInit needs a camera");
  camera->Owner().GetOrAddComponent<QTMCamera>()->SetQTMConfig(customConfig);
  CreateMap();
}

void QTMLauncher::AddEventListener(QTMEvent::Listener createEvent,
                                   QTMEvent::Listener destroyEvent) {
  CreateEvent.Add(std::move(createEvent));
  DestoryEvent.Add(std::move(destroyEvent));
}

void QTMLauncher::OnReset() {
  if (worldMap) DestoryMap();
  CreateMap();
}

void QTMLauncher::OnUpdate() {
  const auto map = worldMap;
  // A map that was just built or reset is not walked until `OnStart`.
  if (map && qtmState == QTMState::STARTED) map->Inside(*camera);
}

void QTMLauncher::CreateBody(int rid, Vector3 position, Quaternion rotation, Vector3 localScale,
                             Vector3 modelSize) {
  if (const auto map = MapToEdit()) {
    map->InsertObjData(
        std::make_shared<ObjData>(ObjData{rid, position, rotation, localScale, modelSize}));
  }
}

void QTMLauncher::RemoveBody(int rid) {
  if (const auto map = MapToEdit()) map->Remove(rid);
}

void QTMLauncher::LoadAsync(const std::shared_ptr<ObjData>& objData) {
  // The id is entered before the event is raised, so a walk that a listener starts does not
  // announce it again. A second record with an active id stays silent.
  if (activeSceneObjDatas.try_emplace(objData->rid, SceneObjData{objData}).second) {
    CreateEvent(objData);
  }
}

void QTMLauncher::UnloadAsync(int rid) {
  // Forgotten first, or a listener that removes the body would be told of it without end.
  if (const auto active = activeSceneObjDatas.extract(rid)) DestoryEvent(active.mapped().objData);
}

void QTMLauncher::CreateMap() {
  if (!customConfig) return;
  worldMap = std::make_shared<QuadTree>(customConfig->bounds, Shared(*this));
  worldMap->viewRatio = customConfig->viewRatio;
  qtmState = QTMState::INITIALIZED;
}

void QTMLauncher::DestoryMap() {
  // Set first, so that an `OnUpdate` from a listener does not walk the map while it is being
  // emptied.
  qtmState = QTMState::NORMAL;
  // The temporary share keeps the tree alive until `Dispose` returns, even if a listener resets
  // `worldMap`.
  std::shared_ptr(worldMap)->Dispose();
  worldMap = nullptr;
}

void QTMLauncher::OnDrawGizmos() {
  if (worldMap) worldMap->DrawBound();
  if (!camera) return;
  render::Gizmos::Get().color = {1, 1, 0};
  render::Gizmos::Get().DrawFrustum(*camera);
}

std::shared_ptr<QuadTree> QTMLauncher::MapToEdit() const {
  if (!worldMap) LogInfo("请检查，想要操作的四叉树场景不存在.");
  return worldMap;
}

}  // namespace tamrik::quadtree
