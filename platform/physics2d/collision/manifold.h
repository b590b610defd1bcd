#pragma once

#include <array>
#include <cstdint>

#include "platform/physics2d/geometry/convex.h"

namespace tamrik::physics2d {

/// The vertex or face of each side that makes a contact point. It identifies the point from one
/// step to the next.
struct Features {
  enum class Type : uint8_t { Vertex, Face };

  uint8_t indexA = 0;
  uint8_t indexB = 0;
  Type typeA = Type::Vertex;
  Type typeB = Type::Vertex;

  bool operator==(const Features&) const = default;
};

struct ManifoldPoint {
  Features features;
  /// In the frame of the side that does not hold the manifold's own point.
  Vector2 localPoint;
  Fixed normalImpulse;
  Fixed tangentImpulse;
};

/// A manifold point, in the world.
struct WorldPoint {
  /// Midway between the surfaces.
  Vector2 position;
  /// From A to B.
  Vector2 normal;
  /// Negative where the surfaces overlap.
  Fixed separation;
};

/// Where two outlines touch. It is kept in the bodies' frames, so it stays good while the solver
/// moves them a little.
struct Manifold {
  /// What `localPoint` and `localNormal` describe: a point of A, a face of A or a face of B.
  enum class Type { Points, FaceA, FaceB };

  /// Has no points if the two are apart. If just one of them is a point, it must be `b`.
  static Manifold Between(const Convex& a, const Transform& placeA, const Convex& b,
                          const Transform& placeB);

  /// Takes over the impulses of the points that `earlier` has too.
  void InheritImpulses(const Manifold& earlier);

  WorldPoint Locate(int point, const Transform& placeA, Fixed radiusA, const Transform& placeB,
                    Fixed radiusB) const;

  Type type = Type::Points;
  int pointCount = 0;
  Vector2 localNormal;
  Vector2 localPoint;
  std::array<ManifoldPoint, 2> points;
};

}  // namespace tamrik::physics2d
