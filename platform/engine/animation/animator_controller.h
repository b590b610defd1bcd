#pragma once

#include <vector>

#include "platform/engine/animation/state_behaviour.h"

namespace tamrik::engine {

/// A message to the animator's object, sent each time a state passes `time`.
struct AnimationEvent {
  float time = 0;  ///< Seconds from the start of a loop.
  std::string functionName;
  std::string stringParameter;
};

struct AnimatorState {
  std::string name;
  float length = 1;  ///< Of one loop, in seconds.
  bool loop = false;
  std::string next;              ///< The state that follows by itself; empty for none.
  float exitTime = 1;            ///< When the transition to `next` begins, in loops.
  float transitionDuration = 0;  ///< In seconds.
  std::vector<AnimationEvent> events;
  std::vector<std::shared_ptr<StateBehaviour>> behaviours;
};

struct AnimatorLayer {
  std::string name = "Base";
  bool ikPass = false;
  std::vector<AnimatorState> states;  ///< The layer starts in the first.
};

/// What an animator plays. Each animator works on a copy, with behaviours of its own.
class AnimatorController final : public Object {
 public:
  std::vector<AnimatorLayer> layers;
};

}  // namespace tamrik::engine
