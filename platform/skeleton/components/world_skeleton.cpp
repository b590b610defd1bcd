/*
 * Submits the skeleton's triangles to a world pass under its object's matrix; enabling it makes
 * the skeleton, if there is a data asset, and puts it on the shared clock.
 */
#include "platform/skeleton/components/world_skeleton.h"

#include "platform/engine/scene/transform.h"
#include "platform/render/world/world_pass.h"

namespace tamrik::skeleton {

void WorldSkeleton::OnEnable() {
  Renderer::OnEnable();
  Initialize(false);
  StartAnimating(*this);
}

void WorldSkeleton::Submit(render::WorldPass& pass) {
  pass.BeginFlat(GetTransform().LocalToWorld());
  Draw(MaterialColor(), MaterialBrush().blend,
       [&](const auto& brush, const auto& triangle) { pass.AddTriangle(brush, triangle); });
}

}  // namespace tamrik::skeleton
