#pragma once

#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/scene/component.h"

namespace tamrik::engine {

class LayerPlayer;

/// A component that takes part in the inverse-kinematics pass of its object's animator.
class AnimatorIKListener {
 public:
  /// Once every layer has been updated, for each that has an IK pass.
  virtual void OnAnimatorIK(int layer) = 0;

 protected:
  ~AnimatorIKListener() = default;
};

/// Runs the state machines of a controller, one for each layer, by game time. It keeps time and
/// raises events; what moves is up to those who listen.
class Animator final : public Component {
 public:
  const std::shared_ptr<AnimatorController>& Controller() const { return _controller; }
  /// Starts afresh, with new behaviours. Fails, and changes nothing, for a faulty controller.
  void SetController(std::shared_ptr<AnimatorController> controller);

  int LayerCount() const { return static_cast<int>(_layers.size()); }
  bool IsInTransition(int layer) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;

  /// Both take effect in the next animator update, and end a running transition there.
  void Play(std::string_view state, int layer) { CrossFade(state, 0, layer); }
  void CrossFade(std::string_view state, float seconds, int layer);

  /// This animator's own, of every state and layer.
  std::vector<std::shared_ptr<StateBehaviour>> Behaviours() const;

 private:
  friend class Animators;

  void OnEnable() override;
  void OnDisable() override;
  void Animate();
  LayerPlayer& GetLayer(int layer) const;

  std::shared_ptr<AnimatorController> _controller;
  std::vector<std::shared_ptr<LayerPlayer>> _layers;
};

}  // namespace tamrik::engine
