/*
 * Turns touches into a target position and lets the camera glide after it. In each frame the pan
 * and the zoom shift `cameraPositionTemp`, `ClampTarget` brings it back within the limits, and
 * `Ease` moves the real pose part of the way. The clamp has to stand between the two: the pitch is
 * worked out from the target's height and relies on its being in range.
 */
#include "runtime/quadtree/qtm_camera.h"

#include <cmath>

#include "platform/engine/input.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/time.h"

namespace tamrik::quadtree {
namespace {

using engine::Input;
using engine::Touch;
using engine::TouchPhase;

bool HasMoved(const Touch& touch) { return touch.phase == TouchPhase::Moved; }
float Rise(const Touch& touch) { return HasMoved(touch) ? touch.deltaPosition.y : 0; }

bool isEnlarge(Vector2 oP1, Vector2 oP2, Vector2 nP1, Vector2 nP2) {
  return glm::distance(oP1, oP2) < glm::distance(nP1, nP2);
}

/// The bounds may cross. NaN gives `low`, so that one bad number does not stay in the target.
float Clamp(float value, float low, float high) {
  return !(value >= low) ? low : value > high ? high : value;
}

Vector3 Approach(Vector3 from, Vector3 to, float rate) {
  // At a rate of 8, a frame of 0.02 s covers 0.16 of what is left. The clamp makes a frame longer
  // than 0.125 s land on the target instead of overshooting it.
  return from + (to - from) * Clamp(rate * engine::Time::Delta(), 0, 1);
}

}  // namespace

void QTMCamera::Start() {
  _camera = Owner().GetComponent<engine::Camera>();
  cameraPositionTemp = GetTransform().Position();
}

void QTMCamera::Update() {
  if (!customConfig || !_camera) return;
  moveCamera();
  zoomCamera();
  ClampTarget();
  Ease();
}

void QTMCamera::moveCamera() {
  const auto& touches = Input::Touches();
  if (touches.size() != 1 || !HasMoved(touches[0])) return;
  const Vector2 drag = touches[0].deltaPosition * customConfig->moveRatio;
  // Subtracted, so that the ground follows the finger: with a `moveRatio` of 0.1, a drag of 50
  // pixels to the right moves the target 5 units towards -x.
  cameraPositionTemp -= Vector3(drag.x, 0, drag.y);
}

void QTMCamera::zoomCamera() {
  if (Input::Touches().size() < 2) return;
  const Touch &first = Input::Touches()[0], &second = Input::Touches()[1];
  if (first.phase == TouchPhase::Ended || second.phase == TouchPhase::Ended) return;

  if (HasMoved(second)) {
    // Rises of 3 and 1 pixels at a ratio of 0.3 give a step of 12 units.
    const float step = std::abs(Rise(first) + Rise(second)) * 10 * customConfig->zoomScaleRatio;
    const bool spreads = isEnlarge(oposition1, oposition2, first.position, second.position);
    cameraPositionTemp.y += spreads ? -step : step;
  }
  if (HasMoved(first) || HasMoved(second)) {
    // Stored only after the comparison above, which needs the earlier positions.
    oposition1 = first.position;
    oposition2 = second.position;
  }
}

void QTMCamera::ClampTarget() {
  const QTMConfig& config = *customConfig;
  // Half of what the camera would see of the ground if it looked straight down.
  const float margin =
      std::tan(glm::radians(_camera->fieldOfView / 2)) * GetTransform().Position().y;
  Vector3& target = cameraPositionTemp;
  // With a field of view of 90 degrees and the camera at height 20, the margin is 20, and limits
  // of -200 and 200 become -180 and 180.
  target.x = Clamp(target.x, config.moveLimitH.x + margin, config.moveLimitH.y - margin);
  target.y = Clamp(target.y, config.zoomMinDistance, config.zoomMaxDistance);
  target.z = Clamp(target.z, config.moveLimitV.x + margin, config.moveLimitV.y - margin);
}

float QTMCamera::TargetPitch() const {
  const QTMConfig& config = *customConfig;
  const float range = config.zoomMaxDistance - config.zoomMinDistance;
  // Equal distances would otherwise divide by zero below.
  if (range == 0) return config.zoomMaxAngle;
  const float share = (cameraPositionTemp.y - config.zoomMinDistance) / range;
  // Between heights of 10 and 60, a target at 35 gives a share of 0.5, so angles of 40 and 90 give
  // 65.
  return config.zoomMinAngle + share * (config.zoomMaxAngle - config.zoomMinAngle);
}

void QTMCamera::Ease() {
  engine::Transform& pose = GetTransform();
  pose.SetPosition(Approach(pose.Position(), cameraPositionTemp, cameraMoveLerpTime));
  pose.SetEulerAngles(Approach(pose.EulerAngles(), {TargetPitch(), 0, 0}, cameraRotateLerpTime));
}

}  // namespace tamrik::quadtree
