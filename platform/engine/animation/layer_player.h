#pragma once

#include <optional>

#include "platform/engine/animation/animator_controller.h"

namespace tamrik::engine {

/// One layer of one animator: the state it is in and, during a transition, the one it goes to.
class LayerPlayer {
 public:
  /// Fails for a layer that cannot be played.
  LayerPlayer(Animator& animator, std::shared_ptr<AnimatorController> controller, int index);

  const AnimatorLayer& Layer() const { return _layer; }
  bool IsInTransition() const { return _next.has_value(); }
  AnimatorStateInfo CurrentInfo() const { return Describe(_current); }
  AnimatorStateInfo NextInfo() const { return _next ? Describe(*_next) : AnimatorStateInfo(); }

  /// Takes effect in the next `Advance`, so it is safe from any callback.
  void GoTo(std::string_view state, float transitionDuration);

  void Advance(double seconds);

 private:
  struct Visit {
    const AnimatorState* state;
    double seconds = 0;
  };
  struct Change {
    const AnimatorState* state;
    float duration;
  };
  enum class Moment { Enter, Update, Exit };

  void CheckState(const AnimatorState& state) const;
  const AnimatorState& FindState(std::string_view name) const;
  AnimatorStateInfo Describe(const Visit& visit) const;

  void PassTime(Visit& visit, double seconds);
  std::optional<Change> TakeDueChange();
  void Begin(Change change);
  void FinishTransition();
  void Raise(Moment moment, const Visit& visit);

  Animator& _animator;
  std::shared_ptr<AnimatorController> _controller;
  int _index;
  AnimatorLayer _layer;

  bool _started = false;
  Visit _current{};
  std::optional<Visit> _next;
  float _transitionDuration = 0;
  std::optional<Change> _requested;
};

}  // namespace tamrik::engine
