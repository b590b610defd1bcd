#pragma once

#include "platform/lua/value.h"
#include "platform/physics3d/updateable.h"

namespace tamrik {

/// The base of what a game puts into a world to be called with each step.
class Updateable : public physics3d::Updateable {
 public:
  /// Free for the scripts.
  lua::Value Tag;
};

}  // namespace tamrik
