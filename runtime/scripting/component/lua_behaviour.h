#pragma once

#include "platform/render/image_effect.h"
#include "runtime/scripting/component/lua_behaviour_contract.h"
#include "runtime/scripting/component/scripted.h"

namespace tamrik {

/// The component through which game content is written in Lua: it forwards the engine's events for
/// its object to the functions of a table.
class LuaBehaviour : public Scripted<engine::Component, LuaBehaviourContract>,
                     public render::ImageEffect {
 public:
  void OnAnimatorFrameEvent(const std::string& param) { Forward(Key::OnAnimatorFrameEvent, param); }

  bool ReceiveMessage(const std::string& method, const std::string& text) override {
    if (method != "OnAnimatorFrameEvent") return false;
    OnAnimatorFrameEvent(text);
    return true;
  }

  bool WantsRenderImage() const override { return Handles(Key::OnRenderImage); }
  void OnRenderImage(render::RenderTexture& source, render::RenderTexture& destination) override {
    Forward(Key::OnRenderImage, source, destination);
  }

 protected:
  void OnApplicationFocus(bool focused) override { Forward(Key::OnApplicationFocus, focused); }
  void OnApplicationPause(bool paused) override { Forward(Key::OnApplicationPause, paused); }
};

}  // namespace tamrik
