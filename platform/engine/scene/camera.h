#pragma once

#include "platform/base/math.h"
#include "platform/engine/scene/component.h"

namespace tamrik::engine {

/// A view of the scene along its transform's z axis.
class Camera final : public Component {
 public:
  static constexpr const char* mainName = "Main Camera";

  /// The running camera on the object "Main Camera", or null.
  static std::shared_ptr<Camera> Main();
  /// The running cameras, by ascending `depth`.
  static std::vector<std::shared_ptr<Camera>> All();

  /// Width over height, of the screen.
  float Aspect() const;
  Matrix4 WorldToView() const;
  /// To clip space, whose depth runs from -1 at the near plane to 1 at the far one.
  Matrix4 Projection(float aspect) const;

  /// x and y run from 0 to 1 across the view; z is the distance ahead of the camera.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  /// The same in pixels.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  /// From the near plane.
  Ray ScreenPointToRay(Vector2 screen) const;

  float fieldOfView = 60;  ///< Vertical, in degrees.
  bool orthographic = false;
  float orthographicSize = 5;  ///< Half the view's height.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  Color backgroundColor{0.09f, 0.1f, 0.13f};

 private:
  void OnEnable() override;
  void OnDisable() override;

  /// Half the width and height of the view at that distance ahead.
  Vector2 HalfExtent(float distance, float aspect) const;
};

}  // namespace tamrik::engine
