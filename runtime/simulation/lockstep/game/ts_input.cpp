/*
 * Writes a value into the input record being gathered, and fails when none is open.
 */
#include "runtime/simulation/lockstep/game/ts_input.h"

#include "platform/base/error.h"

namespace tamrik {

void TSInput::Set(uint8_t key, InputData::Value value) {
  if (!currentInput) throw Error("an input can only be set in OnSyncedInput");
  currentInput->Set(key, std::move(value));
}

}  // namespace tamrik
