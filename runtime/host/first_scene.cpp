#include "runtime/host/first_scene.h"

#include "platform/engine/scene/camera.h"
#include "platform/render/display.h"
#include "runtime/content/asset_mgr.h"
#include "runtime/host/native_bridge.h"
#include "runtime/host/screens.h"
#include "runtime/scripting/kelto_env.h"

namespace tamrik {
namespace {

using engine::SceneObject;

void CreateMainCamera() {
  const auto object = SceneObject::Create("Main Camera");
  object->GetTransform().SetPosition({0, 0, -10});
  object->AddComponent<engine::Camera>();
}

void CreateBridge() {
  // Outside the scene at first, so that it has its screens by the time it wakes.
  const auto object = SceneObject::CreateDetached("NativeBridge");
  const auto bridge = object->AddComponent<NativeBridge>();
  bridge->loadingUI = CreateLoadingScreen();
  bridge->loadingFailUI = CreateFailureScreen(bridge->loadingUI->GetComponent<Loading>());
  object->EnterScene();
}

}  // namespace

void LoadFirstScene() {
  KeltoEnv::onEntryMissing = [] { NativeBridge::Instance().ShowLoadngFailScene({}, {}); };
  render::Display::Get();  // Here, so that a window that cannot open fails the start.
  CreateMainCamera();
  CreateBridge();
  AssetMgr::SetInternalIdTransform();
}

}  // namespace tamrik
