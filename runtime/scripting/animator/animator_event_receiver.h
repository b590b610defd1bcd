#pragma once

#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tamrik {

struct AnimatorEventReceiverData {
  std::string eventName;
  Event<> onTriggerEvent;
};

/// Holds named events. A clip event with the function name "OnAnimatorEvent" raises those that its
/// parameter names.
class AnimatorEventReceiver final : public engine::Component {
 public:
  std::vector<std::shared_ptr<AnimatorEventReceiverData>> events;
  /// Has no effect; templates may set it.
  bool AddRemoveInActive = true;

  bool ReceiveMessage(const std::string& method, const std::string& text) override {
    if (method != "OnAnimatorEvent") return false;
    for (const auto& entry : std::vector(events)) {
      if (entry && entry->eventName == text) entry->onTriggerEvent();
    }
    return true;
  }

 private:
  // A listener often holds this component, through the script's closure.
  void OnDestroy() override { events.clear(); }
};

}  // namespace tamrik
