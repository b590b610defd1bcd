#pragma once

#include "platform/canvas/controls/button.h"

namespace tamrik {

using SelectedEvent = Callback<void(int)>;

/// Switches between panels with a row of buttons. It takes its buttons when it wakes, so a script
/// sets it up on an inactive object. Tabs count from 0.
class TableBar final : public engine::Component {
 public:
  void AddSelectEventListener(SelectedEvent listener) { selectedEvent.Add(std::move(listener)); }

  int size = 0;
  int defaultIndex = 0;  ///< selected each time the bar is enabled
  std::vector<Ref<canvas::Button>> buttons;
  std::vector<Ref<engine::SceneObject>> panels;

 private:
  void Awake() override;
  void OnEnable() override { Select(defaultIndex); }
  void LateUpdate() override;
  void OnDestroy() override { selectedEvent.Clear(); }

  void Select(int index);

  Event<int> selectedEvent;
  int selected = 0;
};

}  // namespace tamrik
