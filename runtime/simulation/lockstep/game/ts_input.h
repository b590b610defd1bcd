#pragma once

#include <vector>

#include "runtime/simulation/lockstep/step.h"

namespace tamrik {

/// The inputs that synchronised code sees: while a behaviour gathers the local input, the record it
/// writes; while it steps, the input of the behaviour's owner. Main thread only.
class TSInput {
 public:
  /// Fails outside the gathering of an input.
  static void Set(uint8_t key, InputData::Value value);

  /// Zero or empty outside a step, or if the input has no such entry.
  template <class Type>
  static Type Get(uint8_t key) {
    return simulationInput ? simulationInput->data->Get<Type>(key) : Type();
  }
  /// Whose input `Get` reads; -1 outside a step.
  static int OwnerId() { return simulationInput ? simulationInput->ownerId : -1; }
  /// The inputs of all players in the step under way.
  static const std::vector<PlayerInput>& AllInputs() { return allInputs; }

  // The launcher's.
  static inline InputData* currentInput = nullptr;
  static inline const PlayerInput* simulationInput = nullptr;
  static inline std::vector<PlayerInput> allInputs;
};

}  // namespace tamrik
