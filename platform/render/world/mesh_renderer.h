#pragma once

#include "platform/render/world/mesh.h"
#include "platform/render/world/renderer.h"

namespace tamrik::render {

/// Draws a mesh, flatly shaded unless its material's shader is not lit.
class MeshRenderer : public Renderer {
 public:
  void Submit(WorldPass& pass) override;

  std::shared_ptr<Mesh> mesh;
  Color color;  ///< tints the material's
};

}  // namespace tamrik::render
