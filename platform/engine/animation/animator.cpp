/*
 * Connects controllers to the frame. Enabled animators register with the `Animators` system, which
 * on each update advances their layer players by game time and then calls the IK listeners.
 * Queries and fades are passed on to the player of the layer in question.
 */
#include "platform/engine/animation/animator.h"

#include "platform/base/error.h"
#include "platform/engine/animation/layer_player.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system.h"
#include "platform/engine/time.h"

namespace tamrik::engine {

class Animators final : public System {
 public:
  void Animate() override {
    // Goes through a copy, since callbacks may enable or disable animators; one that was stopped
    // meanwhile is skipped.
    for (const auto& animator : std::vector(running)) {
      if (animator->IsRunning()) animator->Animate();
    }
  }

  std::vector<std::shared_ptr<Animator>> running;
};

void Animator::OnEnable() { GetSystem<Animators>().running.push_back(Shared(*this)); }

void Animator::OnDisable() { std::erase(GetSystem<Animators>().running, Shared(*this)); }

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  // The players are built aside because their constructor throws for a faulty controller, and the
  // old ones must then stay. Without a live controller the list is empty.
  std::vector<std::shared_ptr<LayerPlayer>> layers;
  for (size_t i = 0; IsAlive(controller) && i < controller->layers.size(); ++i)
    layers.push_back(std::make_shared<LayerPlayer>(*this, controller, static_cast<int>(i)));
  _layers = std::move(layers);
  _controller = std::move(controller);
}

LayerPlayer& Animator::GetLayer(int layer) const {
  if (layer < 0 || layer >= LayerCount())
    throw Error("the animator of '{}' has no layer {}", Name(), layer);
  return *_layers[layer];
}

bool Animator::IsInTransition(int layer) const { return GetLayer(layer).IsInTransition(); }

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  return GetLayer(layer).CurrentInfo();
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  return GetLayer(layer).NextInfo();
}

void Animator::CrossFade(std::string_view state, float seconds, int layer) {
  GetLayer(layer).GoTo(state, seconds);
}

std::vector<std::shared_ptr<StateBehaviour>> Animator::Behaviours() const {
  std::vector<std::shared_ptr<StateBehaviour>> all;
  for (const auto& layer : _layers) {
    for (const AnimatorState& state : layer->Layer().states)
      all.insert(all.end(), state.behaviours.begin(), state.behaviours.end());
  }
  return all;
}

void Animator::Animate() {
  // A copy, since a callback may give the animator another controller.
  const auto layers = _layers;
  for (const auto& layer : layers) {
    // Once a callback has replaced the players, the rest of the old ones stand still.
    if (layers == _layers) layer->Advance(Time::Delta());
  }
  // The conditions are read afresh each time, as a listener may change the controller or stop the
  // animator.
  for (int i = 0; i < LayerCount() && IsRunning(); ++i) {
    if (!_layers[i]->Layer().ikPass) continue;
    Owner().Notify<AnimatorIKListener>([&](auto& listener) { listener.OnAnimatorIK(i); });
  }
}

}  // namespace tamrik::engine
