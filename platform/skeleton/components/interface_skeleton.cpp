/*
 * Draws the skeleton through a canvas painter; enabling it makes the skeleton, if there is a data
 * asset, and puts it on the shared clock.
 */
#include "platform/skeleton/components/interface_skeleton.h"

#include "platform/canvas/graphics/painter.h"

namespace tamrik::skeleton {

void InterfaceSkeleton::OnEnable() {
  Graphic::OnEnable();
  Initialize(false);
  StartAnimating(*this);
}

void InterfaceSkeleton::Paint(canvas::Painter& painter) {
  Draw(DrawnColor(), BrushOf(nullptr).blend,
       [&](const auto& brush, const auto& triangle) { painter.DrawTriangle(brush, triangle); });
}

}  // namespace tamrik::skeleton
