#include "runtime/host/native_bridge.h"

#include "platform/base/json.h"
#include "platform/engine/clipboard.h"
#include "platform/engine/engine.h"
#include "runtime/content/asset_mgr.h"
#include "runtime/core/codecs/base64_utils.h"
#include "runtime/core/path_utils.h"
#include "runtime/core/settings.h"
#include "runtime/host/launch_arguments.h"
#include "runtime/host/native_android.h"
#include "runtime/scripting/kelto_env.h"

namespace tamrik {
namespace {

std::string OwnMessage(std::string_view name) {
  return fmt::format("quilloFenlowVantor://engine/{}?_info={}", name,
                     Base64Utils::EncodeBase64("{}"));
}

// Taken out first, so that an action stored during the run is kept.
void RunOnce(Action& action) { std::exchange(action, {})(); }

void SetShown(const Ref<engine::SceneObject>& screen, bool shown) {
  if (screen) screen->SetActive(shown);
}

}  // namespace

void NativeBridge::Awake() { U2N_CallNative(OwnMessage("engineInitSuccess")); }

void NativeBridge::Start() {
  ClearActions();
  U2N_CallNative(OwnMessage("getLaunchArgs"));
}

void NativeBridge::OnApplicationPause(bool paused) {
  if (paused) N2U_CallLua(OwnMessage("appGameStop"));
}

bool NativeBridge::ReceiveMessage(const std::string& method, const std::string& text) {
  if (method != "N2U_CallLua") return false;
  N2U_CallLua(text);
  return true;
}

void NativeBridge::N2U_CallLua(const std::string& param) {
  Log(LogLevel::Info, param);
  try {
    Dispatch(param);
  } catch (const std::exception& failure) {
    LogError("N2U_CallLua exception {}", Describe(failure));
  }
}

void NativeBridge::Dispatch(const std::string& url) {
  const auto parsed = PathUtils::ParseUrl(url);
  const auto event = parsed ? parsed->Get("event") : std::nullopt;
  const auto info = parsed ? parsed->Get("_info") : std::nullopt;
  if (!event || !info) throw Error("a message needs an event and the query key '_info'");

  const std::string body = Base64Utils::DecodeBase64(*info);
  if (*event == "engine/getLaunchArgs") {
    if (launchPhase == TAMRIK_WAITING) launchPhase = TAMRIK_REFUSED;  // Unless it gets to loading.
    StartGame(DealDataFormat(ParseJson(body)));
  } else if (onNativeCall) {
    onNativeCall(WriteJson({{"event", *event}, {"body", body}}));
  }
}

void NativeBridge::U2N_CallNative(const std::string& param) { NativeAndroid::CallNative(param); }

void NativeBridge::CopyText(const std::string& value) const {
  engine::Clipboard::Current().SetText(value);
}

std::string NativeBridge::PasteText() const { return engine::Clipboard::Current().Text(); }

void NativeBridge::StartGame(const Json& launchArgs) {
  Settings::InitEngineSet();
  ApplyLaunchArguments(launchArgs);
  StartRoutine(CoStartGame());
}

engine::Routine NativeBridge::CoStartGame() {
  launchPhase = TAMRIK_LOADING;
  const Action succeed = &SucceedCallback;
  const Action fail = Bind(&NativeBridge::FailCallback);
  co_await AssetMgr::Instance().Initialize("lua", succeed, fail);
}

void NativeBridge::SucceedCallback() {
  LogInfo("SucceedCallback - 回调");
  launchPhase = TAMRIK_RUNNING;
  KeltoEnv::Instance().StartGame();
}

void NativeBridge::FailCallback() {
  ShowLoadngFailScene(Bind(&NativeBridge::EndDownGame), Bind(&NativeBridge::ResetDownGame));
}

void NativeBridge::ResetDownGame() {
  ShowLoadingScene();
  StartRoutine(CoStartGame());
}

void NativeBridge::ShowLoadingScene() { SetShown(loadingUI, true); }

void NativeBridge::HideLoadingScene() { SetShown(loadingUI, false); }

void NativeBridge::ShowLoadngFailScene(Action action1, Action action2) {
  launchPhase = TAMRIK_FAILED;
  canleDownAction = std::move(action1);
  resetDownAction = std::move(action2);
  U2N_CallNative(OwnMessage("hideLoading"));
  SetShown(loadingFailUI, true);
}

void NativeBridge::CanleDownCallback() { RunOnce(canleDownAction); }

void NativeBridge::ResetDownCallback() { RunOnce(resetDownAction); }

void NativeBridge::ExitGame(Action action) {
  Settings::RestoreEngineSet();
  exitGameAction = std::move(action);
  engine::RequestUnload();
}

void NativeBridge::ExitGameCallback() {
  RunOnce(exitGameAction);
  ClearActions();
}

void NativeBridge::ClearActions() { canleDownAction = resetDownAction = exitGameAction = nullptr; }

Action NativeBridge::Bind(void (NativeBridge::*member)()) {
  return [self = Ref<NativeBridge>(this), member] {
    if (const auto bridge = self.Lock()) (*bridge.*member)();
  };
}

}  // namespace tamrik
