#pragma once

#include <string_view>

#include "platform/base/object.h"

namespace tamrik::engine {

class Animator;
class AnimatorController;

/// The same for the same name, in every process.
int HashStateName(std::string_view name);

/// Where one visit of a state stands. All zero for no state.
struct AnimatorStateInfo {
  int fullPathHash = 0;  ///< Of "layer.state".
  int shortNameHash = 0;
  float normalizedTime = 0;  ///< Loops since the entry. It keeps growing in a one-shot state too.
  float length = 0;
  bool loop = false;

  /// With or without the layer's name.
  bool IsName(std::string_view name) const {
    const int hash = HashStateName(name);
    return hash == fullPathHash || hash == shortNameHash;
  }
};

/// Code attached to a state. The animator calls both forms of each callback, the shorter first,
/// inside a catch that logs their failure.
class StateBehaviour : public Object {
 public:
  using Info = const AnimatorStateInfo&;

  virtual void OnStateEnter(Animator&, Info, int /*layer*/) {}
  /// In every animator update from the entry's own on, transitions included.
  virtual void OnStateUpdate(Animator&, Info, int /*layer*/) {}
  virtual void OnStateExit(Animator&, Info, int /*layer*/) {}

  virtual void OnStateEnter(Animator&, Info, int /*layer*/, const AnimatorController&) {}
  virtual void OnStateUpdate(Animator&, Info, int /*layer*/, const AnimatorController&) {}
  virtual void OnStateExit(Animator&, Info, int /*layer*/, const AnimatorController&) {}
};

}  // namespace tamrik::engine
