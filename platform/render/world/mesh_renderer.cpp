#include "platform/render/world/mesh_renderer.h"

#include "platform/engine/scene/transform.h"
#include "platform/render/world/world_pass.h"

namespace tamrik::render {

void MeshRenderer::Submit(WorldPass& pass) {
  if (!IsAlive(mesh)) return;
  const bool lit = !material || !material->shader || material->shader->lit;
  pass.AddMesh(*mesh, GetTransform().LocalToWorld(), MaterialBrush(), color * MaterialColor(), lit);
}

}  // namespace tamrik::render
