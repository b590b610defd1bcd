#pragma once

#include "platform/canvas/graphics/graphic.h"
#include "platform/skeleton/components/skeleton_player.h"

namespace tamrik::skeleton {

/// A skeleton that a canvas draws, with its origin at the rectangle's pivot.
class InterfaceSkeleton final : public canvas::Graphic, public SkeletonPlayer {
 public:
  static constexpr const char* shaderName = "Spine/SkeletonGraphic";

  void Paint(canvas::Painter& painter) override;
  /// At the default scale, a pixel of the JSON is a unit of the canvas.
  float UnitScale() const override { return 1 / SkeletonDataAsset::defaultScale; }
  std::shared_ptr<render::Material>& GetMaterial() override { return material; }
  const char* ShaderName() const override { return shaderName; }

 private:
  void OnEnable() override;
  void OnDestroy() override { Clear(); }
};

}  // namespace tamrik::skeleton
