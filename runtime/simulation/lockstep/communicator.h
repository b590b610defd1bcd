#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/callback.h"
#include "runtime/simulation/lockstep/messages.h"

namespace tamrik {

enum class CheckState { OutOfStep = 0, InStep = 1, CannotGoOn = 2 };

/// A lockstep engine's link to the other peers and to the game. It may hand the engine messages
/// from within any of these calls.
class Communicator {
 public:
  using Receiver = Callback<void(uint8_t code, std::string_view message)>;
  /// None means everybody.
  using Recipients = std::optional<std::vector<PlayerId>>;

  virtual ~Communicator() = default;

  /// Milliseconds.
  virtual int RoundTripTime() = 0;
  virtual void OnRaiseEvent(uint8_t code, const std::string& message, bool reliable,
                            const Recipients& toPlayers) = 0;
  /// Replaces the one before.
  virtual void AddEventListener(Receiver receiver) = 0;
  virtual void OnCheckStepEvent(CheckState state) = 0;
};

}  // namespace tamrik
