#pragma once

#include <memory>

namespace tamrik::engine {

/// Something a routine can wait for.
class Waitable {
 public:
  virtual ~Waitable() = default;
};

/// Of game time; at least until the next frame.
struct WaitForSeconds : Waitable {
  explicit WaitForSeconds(float duration) : seconds(duration) {}
  float seconds;
};

struct WaitForNextFrame : Waitable {};

/// Until the next fixed step has run its updates and contacts.
struct WaitForFixedUpdate : Waitable {};

/// Until this frame has been drawn; if it has been already, the next.
struct WaitForEndOfFrame : Waitable {};

}  // namespace tamrik::engine
