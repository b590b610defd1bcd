#include "runtime/host/bindings.h"

#include "runtime/core/declare_service.h"
#include "runtime/host/exit.h"
#include "runtime/host/loading.h"
#include "runtime/host/native_android.h"

namespace tamrik {

void DeclareHostTypes() {
  using T = NativeBridge;
  DeclareService<T>("TamrikFramework.Platform.NativeBridge")
      .DescribeType(
          "The one point of contact with the host: messages both ways, the launch, its two screens "
          "and the direct exit.")
      .StaticField("onNativeCall", &T::onNativeCall)
      .Describe(
          "A Lua function that gets every host message but the launch, as the table `{event = …, "
          "body = …}`.")
      .Field("loadingUI", &T::loadingUI)
      .Describe(
          "The loading screen's object, which `ShowLoadingScene` and `HideLoadingScene` show and "
          "hide.")
      .Field("loadingFailUI", &T::loadingFailUI)
      .Describe("The failure screen's object, which `ShowLoadngFailScene` shows.")
      .Static("U2N_CallNative(param)", &T::U2N_CallNative)
      .Describe(
          "Hands `param` to the host's `on_command` unchanged, as "
          "\"quilloFenlowVantor://engine/NAME?_info=\" and the Base64 of a JSON text.")
      .Static("U2N_CallNativeVantorWillUnload(param)", &T::U2N_CallNativeVantorWillUnload)
      .Describe("Does nothing; kept for scripts that call it.")
      .Method("N2U_CallLua(param)", &T::N2U_CallLua)
      .Describe(
          "The host's entry point, which `tamrik_send(\"NativeBridge\", \"N2U_CallLua\", url)` "
          "reaches in the next frame: the launch, or a message for `onNativeCall`. A failure is "
          "logged and the host gets no answer.")
      .Method("CopyText(value)", &T::CopyText)
      .Describe("Puts the text on the clipboard.")
      .Method("PasteText", &T::PasteText)
      .Describe("The clipboard's text.")
      .Method("ShowLoadingScene", &T::ShowLoadingScene)
      .Describe("Shows `loadingUI`.")
      .Method("HideLoadingScene", &T::HideLoadingScene)
      .Describe("Hides `loadingUI`; a game calls it once its first screen is up.")
      .Method("ShowLoadngFailScene(action1, action2)", &T::ShowLoadngFailScene)
      .Describe(
          "Shows `loadingFailUI`, tells the host \"hideLoading\", and keeps what its exit button "
          "(`action1`) and retry button (`action2`) do, each once.")
      .Method("CanleDownCallback", &T::CanleDownCallback)
      .Describe("Runs the failure screen's exit action, once.")
      .Method("ResetDownCallback", &T::ResetDownCallback)
      .Describe("Runs the failure screen's retry action, once.")
      .Method("ExitGame(action)", &T::ExitGame)
      .Describe(
          "The direct exit: puts back the engine settings noted at the launch and unloads at the "
          "end of this frame, without the clean-up of the `Exit` component. `action` is only kept: "
          "it runs if an `Exit` already under way reaches `ExitGameCallback` first. Nil will do.")
      .Method("ExitGameCallback", &T::ExitGameCallback)
      .Describe(
          "Runs the action that `ExitGame` kept, once, and forgets the failure screen's two "
          "actions; the `Exit` component calls it.");

  lua::Declare<NativeAndroid>("TamrikFramework.Platform.NativeAndroid")
      .Static("CallNative(urlStr)", &NativeAndroid::CallNative)
      .Describe("The way to the host: its `on_command` gets the text.");

  lua::Declare<Loading, engine::Component>("TamrikFramework.Platform.Loading")
      .DescribeType(
          "Sizes the loading screen for the orientation, and takes the failure screen's two "
          "buttons to the bridge.")
      .Field("canvasScaler", &Loading::canvasScaler)
      .Describe(
          "The screens' scaler, whose reference resolution it sets to 1336 × 750, or 750 × 1336 in "
          "portrait.")
      .Method("OnResetDownButtonClick", &Loading::OnResetDownButtonClick)
      .Describe("The retry button's: runs the bridge's retry action.")
      .Method("OnExitGameButtonClick", &Loading::OnExitGameButtonClick)
      .Describe(
          "The exit button's: runs the bridge's exit action (after a failed launch, the direct "
          "exit).");

  lua::Declare<Exit, engine::Component>("Exit").DescribeType(
      "Ends the game in good order once added to any object: on its first frame it stops the "
      "content downloads; at the end of that frame it runs `NativeBridge.ExitGameCallback`, "
      "destroys every object while the scripts still run, releases the content and closes the Lua "
      "state, and a few frames later the host has control again. It leaves the engine settings as "
      "the game set them. `Engine.SceneObject(\"Exit\"):AddComponent(Exit)`.");
}

}  // namespace tamrik
