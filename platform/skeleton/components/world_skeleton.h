#pragma once

#include "platform/render/world/renderer.h"
#include "platform/skeleton/components/skeleton_player.h"

namespace tamrik::skeleton {

/// A skeleton that cameras see, in its object's x-y plane. It is its object's renderer.
class WorldSkeleton final : public render::Renderer, public SkeletonPlayer {
 public:
  static constexpr const char* shaderName = "Spine/Skeleton";

  void Submit(render::WorldPass& pass) override;
  float UnitScale() const override { return 1; }
  std::shared_ptr<render::Material>& GetMaterial() override { return material; }
  const char* ShaderName() const override { return shaderName; }

  /// For the scripts' helpers to tell skeletons apart by; empty until they need it.
  std::string unique_id;

 private:
  void OnEnable() override;
  void OnDestroy() override { Clear(); }
};

}  // namespace tamrik::skeleton
