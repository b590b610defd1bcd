#pragma once

#include "platform/base/bounds.h"
#include "platform/base/object.h"

namespace tamrik::quadtree {

/// The extent of a map, and how its camera moves.
struct QTMConfig final : Object {
  Bounds bounds{{0, 0, 0}, {1000, 1, 1000}};
  float viewRatio = 1;

  /// The least and the greatest x, and z, that the camera's view may reach.
  Vector2 moveLimitH{-200, 200};
  Vector2 moveLimitV{-200, 200};
  float moveRatio = 0.1f;  ///< Units for each pixel that a finger moves.

  /// The camera's highest and lowest height, and its pitch at each, in degrees.
  float zoomMaxDistance = 60;
  float zoomMinDistance = 10;
  float zoomMaxAngle = 90;
  float zoomMinAngle = 90;
  float zoomScaleRatio = 0.3f;  ///< Tens of units for each pixel.
};

}  // namespace tamrik::quadtree
