/*
 * Compares, joins, grows and shifts boxes by their two corners alone, taking for granted that
 * `lower` is not above `upper` on either axis.
 */
#pragma once

#include "platform/physics2d/units.h"

namespace tamrik::physics2d {

/// A box along the axes.
struct Bounds {
  Vector2 lower, upper;

  constexpr bool Contains(const Bounds& other) const {
    return lower.x <= other.lower.x && lower.y <= other.lower.y && other.upper.x <= upper.x &&
           other.upper.y <= upper.y;
  }

  // Touching counts: boxes that span 0 to 1 and 1 to 2 on x overlap if their y ranges also meet.
  constexpr bool Overlaps(const Bounds& other) const {
    return lower.x <= other.upper.x && lower.y <= other.upper.y && other.lower.x <= upper.x &&
           other.lower.y <= upper.y;
  }

  constexpr Bounds Joined(const Bounds& other) const {
    return {Min(lower, other.lower), Max(upper, other.upper)};
  }

  constexpr Bounds Grown(Fixed margin) const {
    return {lower - Vector2{margin, margin}, upper + Vector2{margin, margin}};
  }

  constexpr Bounds Moved(Vector2 offset) const { return {lower + offset, upper + offset}; }
  // Width plus height: 5 for a box of 2 by 3.
  constexpr Fixed HalfPerimeter() const { return upper.x - lower.x + upper.y - lower.y; }
};

}  // namespace tamrik::physics2d
