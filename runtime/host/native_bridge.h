#pragma once

#include <tamrik/tamrik.h>

#include "platform/base/json_fwd.h"
#include "platform/engine/routines/routine.h"
#include "runtime/core/mono_singleton.h"

namespace tamrik {

using LuaDelegate = Callback<void(const std::string&)>;

/// The one point of contact with the host: messages both ways, the launch, its two screens and the
/// direct exit.
///
/// A message is "quilloFenlowVantor://engine/NAME?_info=" and the Base64 of a JSON text.
class NativeBridge final : public MonoSingleton<NativeBridge> {
 public:
  /// Gets every host message but the launch, as `{"event": …, "body": …}`.
  static inline LuaDelegate onNativeCall;

  /// Outlives the bridge: a host may ask for it after the unload.
  static inline TamrikPhase launchPhase = TAMRIK_WAITING;

  Ref<engine::SceneObject> loadingUI;
  Ref<engine::SceneObject> loadingFailUI;

  /// The host's entry point. A failure is logged, and the host gets no answer.
  void N2U_CallLua(const std::string& param);
  bool ReceiveMessage(const std::string& method, const std::string& text) override;

  static void U2N_CallNative(const std::string& param);
  static void U2N_CallNativeVantorWillUnload(std::optional<std::string> /*param*/) {}

  void CopyText(const std::string& value) const;
  std::string PasteText() const;

  void ShowLoadingScene();
  void HideLoadingScene();
  /// Stores what the failure screen's exit and retry buttons do, each once.
  void ShowLoadngFailScene(Action action1, Action action2);
  void CanleDownCallback();
  void ResetDownCallback();
  bool CanRetry() const { return bool(resetDownAction); }

  /// Restores the engine's settings and unloads it, without any clean-up. `action` runs only if an
  /// `Exit` component gets to `ExitGameCallback` first.
  void ExitGame(Action action);
  void ExitGameCallback();

 private:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  void Dispatch(const std::string& url);
  void ClearActions();

  void StartGame(const Json& launchArgs);
  engine::Routine CoStartGame();
  static void SucceedCallback();
  void FailCallback();
  void ResetDownGame();
  void EndDownGame() { ExitGame({}); }

  /// An action that calls a member, as long as this bridge lives.
  Action Bind(void (NativeBridge::*member)());

  Action canleDownAction;
  Action resetDownAction;
  Action exitGameAction;
};

}  // namespace tamrik
