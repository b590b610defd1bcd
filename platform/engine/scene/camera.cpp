/*
 * Keeps a list of the enabled cameras and converts points between world, view, viewport and
 * screen. HalfExtent gives the size of the view at a distance, and both the projection and the
 * viewport conversions build on it, so they agree. The screen conversions only scale the viewport
 * ones by the size in pixels.
 */
#include "platform/engine/scene/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/scene/transform.h"
#include "platform/engine/screen.h"

namespace tamrik::engine {
namespace {

std::vector<Camera*> running;

Vector3 ScreenScale() { return Vector3(Screen::Width(), Screen::Height(), 1); }

}  // namespace

std::shared_ptr<Camera> Camera::Main() {
  const auto found = std::ranges::find(running, mainName, &Camera::Name);
  return found == running.end() ? nullptr : Shared(**found);
}

std::vector<std::shared_ptr<Camera>> Camera::All() {
  std::vector<std::shared_ptr<Camera>> cameras;
  for (Camera* camera : running) cameras.push_back(Shared(*camera));
  // NaN counts as 0 because it compares false with everything, which would break the ordering that
  // the sort relies on. Cameras of equal depth stay in the order in which they were enabled.
  std::ranges::stable_sort(cameras, {}, [](const auto& camera) {
    return std::isnan(camera->depth) ? 0 : camera->depth;
  });
  return cameras;
}

void Camera::OnEnable() { running.push_back(this); }
void Camera::OnDisable() { std::erase(running, this); }

float Camera::Aspect() const { return ScreenScale().x / ScreenScale().y; }

Matrix4 Camera::WorldToView() const {
  const Transform& pose = GetTransform();
  // The inverse of the pose without its scale: `translate` multiplies on the right, so a point is
  // moved first and then turned back.
  return glm::translate(glm::mat4_cast(glm::conjugate(pose.Rotation())), -pose.Position());
}

Vector2 Camera::HalfExtent(float distance, float aspect) const {
  return Vector2(aspect, 1) *
         (orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) / 2));
}

Matrix4 Camera::Projection(float aspect) const {
  const Vector2 half = HalfExtent(nearClipPlane, aspect);
  const auto project = orthographic ? glm::orthoLH_NO<float> : glm::frustumLH_NO<float>;
  return project(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 view = WorldToView() * Vector4(world, 1);
  // In perspective the extent at distance 0 is zero, and the division below would give infinities
  // or NaN.
  if (view.z == 0 && !orthographic) return {};
  // With a 90 degree field and aspect 2, the half extent at z = 2 is (4, 2), so view point (2, 1,
  // 2) gives (0.75, 0.75, 2).
  return {Vector2(view) / HalfExtent(view.z, Aspect()) * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Vector3 view((Vector2(viewport) * 2.0f - 1.0f) * HalfExtent(viewport.z, Aspect()),
                     viewport.z);
  return GetTransform().Position() + GetTransform().Rotation() * view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return WorldToViewportPoint(world) * ScreenScale();
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(screen / ScreenScale());
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  const Vector3 origin = ScreenToWorldPoint({screen, nearClipPlane});
  return {origin, Normalized(ScreenToWorldPoint({screen, nearClipPlane + 100}) - origin)};
}

}  // namespace tamrik::engine
