#pragma once

namespace tamrik::canvas {

/// What happens at the ends of a scroll view's content.
enum class MovementType { Unrestricted, Elastic, Clamped };

struct ScrollSettings {
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  ///< about how many seconds the way back from beyond an end takes
  bool inertia = true;
  float decelerationRate = 0.135f;  ///< the share of its speed that a fling has a second later
};

/// The arithmetic of scrolling along one axis. Positions are the content's.
struct ScrollAxis {
  /// The positions at which the content covers the view. They are one if it is too short for that.
  float lowest = 0, highest = 0;
  float viewSize = 0;

  bool operator==(const ScrollAxis&) const = default;

  /// 0 while the view shows the content's left or bottom end, 1 at its other end.
  float Normalized(float position) const;
  float PositionAt(float normalized) const;

  /// How far a position lies beyond an end; negative below the lowest.
  float Overshoot(float position) const;

  /// Where content goes that a finger would take to `position`.
  float Dragged(float position, const ScrollSettings& settings) const;

  /// Moves content that nobody holds. It comes to rest exactly, and within the ends.
  void Coast(float& position, float& velocity, float seconds, const ScrollSettings& settings) const;
};

}  // namespace tamrik::canvas
