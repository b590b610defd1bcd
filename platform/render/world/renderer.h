#pragma once

#include <string>
#include <vector>

#include "platform/engine/scene/component.h"
#include "platform/render/material.h"

namespace tamrik::render {

class WorldPass;

/// A component that cameras see while it runs.
class Renderer : public engine::Component {
 public:
  /// Adds its triangles. It must not change the scene or call scripts.
  virtual void Submit(WorldPass& pass) = 0;

  /// With none, it draws untextured and blends normally.
  std::shared_ptr<Material> material;
  MaterialPropertyBlock propertyBlock;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;  ///< within its layer; the higher is drawn later

 protected:
  void OnEnable() override;
  void OnDisable() override;

  Brush MaterialBrush() const { return material ? material->ToBrush() : Brush(); }
  Color MaterialColor() const { return material ? material->color : Color(); }
};

}  // namespace tamrik::render
