/*
 * Keeps a root canvas as large as the screen, so that its world coordinates are pixels.
 * `FitScreen` takes the scale from a running `CanvasScaler` on the same object, or 1, and is
 * called on enabling, on a change of the scaler's settings and at each layout.
 */
#include "platform/canvas/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/canvas_stack.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/screen.h"

namespace tamrik::canvas {
namespace {

Vector2 ScreenSize() { return Vector2(engine::Screen::Width(), engine::Screen::Height()); }

}  // namespace

bool Canvas::IsRoot() const {
  const engine::Transform* parent = GetTransform().Parent();
  // The search starts at the parent, or the canvas would find itself.
  return !parent || !parent->Owner().GetComponentInParent<Canvas>();
}

void Canvas::FitScreen() {
  if (!IsRunning() || !IsRoot()) return;
  const auto scaler = Owner().GetComponent<CanvasScaler>();
  const float scale = scaler && scaler->IsRunning() ? scaler->ScaleFactor() : 1;

  RectTransform& rect = GetRectTransform();
  for (const Axis axis : {Horizontal, Vertical}) rect.SetSize(axis, ScreenSize()[axis] / scale);
  // Only on a change, which costs every descendant its cached place in the world.
  engine::Transform& transform = GetTransform();
  // With the pivot at (0.5, 0.5), 1600 × 900 gives (800, 450), which puts the bottom left corner
  // at the origin.
  const Vector3 position(ScreenSize() * rect.Pivot(), 0);
  if (transform.Position() != position) transform.SetPosition(position);
  if (transform.LocalScale() != Vector3(scale)) transform.SetLocalScale(Vector3(scale));
}

void Canvas::OnEnable() {
  CanvasStack::Get().Add(*this);
  FitScreen();
}

void Canvas::OnDisable() { CanvasStack::Get().Remove(*this); }

float CanvasScaler::ScaleFactor() const {
  const Vector2 ratio = ScreenSize() / *referenceResolution;
  const float match = std::clamp<float>(matchWidthOrHeight, 0, 1);
  const float scale = std::pow(ratio.x, 1 - match) * std::pow(ratio.y, match);
  // A zero in the screen or reference size can give 0, infinity or NaN; all of these become 1.
  return std::isnormal(scale) ? std::clamp(scale, 1e-3f, 1e3f) : 1;
}

void CanvasScaler::OnSettingsChanged() {
  if (const auto canvas = Owner().GetComponent<Canvas>()) canvas->FitScreen();
}

}  // namespace tamrik::canvas
