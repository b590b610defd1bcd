#pragma once

#include "platform/canvas/element.h"

namespace tamrik::canvas {

/// The root of an interface. It covers the screen, over what the cameras see, and its world
/// coordinates are the screen's pixels. One that lies within another canvas has no effect.
class Canvas final : public Element {
 public:
  bool IsRoot() const;

  /// Sizes and scales its object for the screen as it is now.
  void FitScreen();

  int sortingOrder = 0;  ///< the higher is drawn later and touched first

 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// Scales the canvas on its object, so that a design for one resolution suits any screen.
class CanvasScaler final : public Element {
 public:
  /// Pixels to a unit of the canvas.
  float ScaleFactor() const;

  Setting<Vector2> referenceResolution{this, {800, 600}};
  /// 0 keeps the reference width, 1 the reference height.
  Setting<float> matchWidthOrHeight{this, 0};

 private:
  void OnSettingsChanged() override;
};

}  // namespace tamrik::canvas
