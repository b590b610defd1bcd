#include "runtime/host/exit.h"

#include "platform/packlet/packlet.h"
#include "runtime/content/asset_mgr.h"
#include "runtime/host/native_bridge.h"
#include "runtime/scripting/kelto_env.h"
#include "runtime/skeletal/spine_util.h"

namespace tamrik {

void Exit::Start() {
  LogInfo("开始退出场景");
  packlet::Packlet::StopAllDown();
  StartRoutine(CleanUp());
}

engine::Routine Exit::CleanUp() {
  co_await engine::WaitForEndOfFrame();
  PrintLine("协程中释放.");
  NativeBridge::Instance().ExitGameCallback();
  SpineUtil::Cleanup();
  AssetMgr::Instance().Cleanup();
  KeltoEnv::Instance().Cleanup();
}

}  // namespace tamrik
