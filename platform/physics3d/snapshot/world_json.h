#pragma once

#include <string>
#include <string_view>

#include "platform/physics3d/world.h"

namespace tamrik::physics3d {

/// The clone as compact JSON, with raw fixed-point values.
std::string Serializer(const WorldClone& clone);

/// Loads such a text into `clone`; what the text lacks stays as it was, and an empty text changes
/// nothing. Ids name the bodies and constraints of `world`. The text may come from anywhere: if it
/// does not describe a state that `world` could be in, this fails and leaves `clone` as it was.
void Deserializer(WorldClone& clone, std::string_view text, const World& world);

}  // namespace tamrik::physics3d
