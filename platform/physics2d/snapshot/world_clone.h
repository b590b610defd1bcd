#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/physics2d/world_state.h"

namespace tamrik::physics2d {

/// A saved state of a world, and its text form.
struct WorldClone {
  /// Compact JSON with raw fixed-point values.
  std::string Serializer() const;

  /// Loads such a text; an empty one does nothing, and an absent member keeps its value. Its body
  /// and fixture ids must be those of `live`. The result is safe to restore and step; on failure
  /// the clone is as it was.
  void Deserializer(std::string_view text, const WorldState& live);

  WorldState state;
  std::optional<std::string> checksum{};
};

}  // namespace tamrik::physics2d
