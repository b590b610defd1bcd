#pragma once

#include <memory>
#include <string>

#include "runtime/simulation/physics/world_clone.h"

namespace tamrik {

/// All that a lockstep engine knows of the physics world.
class SteppedWorld {
 public:
  virtual ~SteppedWorld() = default;

  /// Advances by the locked time step, then delivers the step's contacts.
  virtual void UpdateStep() = 0;

  /// A new clone of this world, still to be filled.
  virtual std::unique_ptr<WorldClone> GetWorldClone() = 0;

  /// Of the present state: 32 upper-case hexadecimal digits.
  virtual std::string GetEncodedChecksum() const = 0;
};

}  // namespace tamrik
