#pragma once

#include "platform/engine/scene/camera.h"
#include "runtime/quadtree/qtm_config.h"

namespace tamrik::quadtree {

/// Moves its object's camera over the map: one finger pans and two zoom. The gestures move a
/// target, which the camera eases toward. It rests while it has no configuration.
class QTMCamera final : public engine::Component {
 public:
  std::shared_ptr<QTMConfig> customConfig;

  /// The share of the way that the position, and the rotation, would cover in a second.
  float cameraMoveLerpTime = 8;
  float cameraRotateLerpTime = 8;

  /// The target. It starts where the camera stands in its first frame.
  Vector3 cameraPositionTemp{};

  void SetQTMConfig(std::shared_ptr<QTMConfig> config) { customConfig = std::move(config); }

 private:
  void Start() override;
  void Update() override;

  void moveCamera();
  void zoomCamera();
  void ClampTarget();
  float TargetPitch() const;
  void Ease();

  Ref<engine::Camera> _camera;

  /// Where the two fingers were when they last moved, in this gesture or an earlier one.
  Vector2 oposition1{}, oposition2{};
};

}  // namespace tamrik::quadtree
