#pragma once

#include "platform/engine/scene/component.h"
#include "runtime/simulation/lockstep/abstract_lockstep.h"

namespace tamrik {

namespace richtext {
class Text;
}

/// Shows a lockstep game's counters in the top left corner of the screen, over everything else.
class StatsOverlay final : public engine::Component {
 public:
  /// One line a counter: "ping 40.00 ms", "simulated 1200", "missed 3", "panics 0", "rollbacks 17".
  const std::string& Text() const { return _text; }

  std::weak_ptr<AbstractLockstep> lockstep;

 private:
  void Awake() override;
  void LateUpdate() override;
  void OnEnable() override { SetShown(true); }
  void OnDisable() override { SetShown(false); }
  void OnDestroy() override;
  void SetShown(bool shown);

  std::string _text;
  /// Its own canvas, which goes with this component.
  std::shared_ptr<engine::SceneObject> _screen;
  Ref<richtext::Text> _label;
};

}  // namespace tamrik
