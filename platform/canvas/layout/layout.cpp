/*
 * Folds what an object's running layout sources ask for into one extent, taking the largest value
 * for each member and then letting overriding sources replace it.
 */
#include "platform/canvas/layout/layout.h"

#include <algorithm>

#include "platform/engine/scene/scene_object.h"

namespace tamrik::canvas {

Extent Measure(const engine::SceneObject& object, Axis axis) {
  constexpr float Extent::*members[] = {&Extent::min, &Extent::preferred, &Extent::flexible};
  // Staying at -1 means that no overriding source has set the member: an overriding preferred of
  // 50 replaces a natural 80, while -1 keeps the 80.
  Extent natural, overriding{-1, -1, -1};
  for (size_t i = 0; i < object.Components().size(); ++i) {
    engine::Component& component = *object.Components()[i];
    auto* source = dynamic_cast<LayoutSource*>(&component);
    if (!source || !component.IsRunning()) continue;
    const Extent asked = source->Measure(axis);
    Extent& merged = source->Overrides() ? overriding : natural;
    for (const auto member : members) merged.*member = std::max(merged.*member, asked.*member);
  }
  for (const auto member : members) {
    if (overriding.*member >= 0) natural.*member = overriding.*member;
  }
  natural.preferred = std::max(natural.preferred, natural.min);
  return natural;
}

}  // namespace tamrik::canvas
