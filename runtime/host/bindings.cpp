#include "runtime/host/bindings.h"

#include "runtime/core/declare_service.h"
#include "runtime/host/exit.h"
#include "runtime/host/loading.h"
#include "runtime/host/native_android.h"

namespace tamrik {

void DeclareHostTypes() {
  using T = NativeBridge;
  DeclareService<T>("TamrikFramework.Platform.NativeBridge")
      .StaticField("onNativeCall", &T::onNativeCall)
      .Field("loadingUI", &T::loadingUI)
      .Field("loadingFailUI", &T::loadingFailUI)
      .Static("U2N_CallNative(param)", &T::U2N_CallNative)
      .Static("U2N_CallNativeVantorWillUnload(param)", &T::U2N_CallNativeVantorWillUnload)
      .Method("N2U_CallLua(param)", &T::N2U_CallLua)
      .Method("CopyText(value)", &T::CopyText)
      .Method("PasteText", &T::PasteText)
      .Method("ShowLoadingScene", &T::ShowLoadingScene)
      .Method("HideLoadingScene", &T::HideLoadingScene)
      .Method("ShowLoadngFailScene(action1, action2)", &T::ShowLoadngFailScene)
      .Method("CanleDownCallback", &T::CanleDownCallback)
      .Method("ResetDownCallback", &T::ResetDownCallback)
      .Method("ExitGame(action)", &T::ExitGame)
      .Method("ExitGameCallback", &T::ExitGameCallback);

  lua::Declare<NativeAndroid>("TamrikFramework.Platform.NativeAndroid")
      .Static("CallNative(urlStr)", &NativeAndroid::CallNative);

  lua::Declare<Loading, engine::Component>("TamrikFramework.Platform.Loading")
      .Field("canvasScaler", &Loading::canvasScaler)
      .Method("OnResetDownButtonClick", &Loading::OnResetDownButtonClick)
      .Method("OnExitGameButtonClick", &Loading::OnExitGameButtonClick);

  lua::Declare<Exit, engine::Component>("Exit");
}

}  // namespace tamrik
