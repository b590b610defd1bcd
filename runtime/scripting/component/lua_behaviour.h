#pragma once

#include "runtime/scripting/component/lua_behaviour_contract.h"
#include "runtime/scripting/component/scripted.h"

namespace tamrik {

/// The component through which game content is written in Lua: it forwards the engine's events for
/// its object to the functions of a table.
class LuaBehaviour : public Scripted<engine::Component, LuaBehaviourContract> {
 public:
  void OnAnimatorFrameEvent(const std::string& param) { Forward(Key::OnAnimatorFrameEvent, param); }

  bool ReceiveMessage(const std::string& method, const std::string& text) override {
    if (method != "OnAnimatorFrameEvent") return false;
    OnAnimatorFrameEvent(text);
    return true;
  }

 protected:
  void OnApplicationFocus(bool focused) override { Forward(Key::OnApplicationFocus, focused); }
  void OnApplicationPause(bool paused) override { Forward(Key::OnApplicationPause, paused); }
};

}  // namespace tamrik
