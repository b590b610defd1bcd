#pragma once

#include <variant>
#include <vector>

#include "platform/physics2d/geometry/convex.h"
#include "platform/physics2d/kind_number.h"

namespace tamrik::physics2d {

struct MassData {
  Fixed area{};
  Vector2 centroid;
  /// About the centroid.
  Fixed inertia{};
  Fixed mass{};
};

struct Circle {
  Vector2 position;
};

/// Solid from both sides, from `vertex1` to `vertex2`. The outer two vertices belong to its
/// neighbours and keep bodies from catching on the joins.
struct Edge {
  Vector2 vertex0{}, vertex1{}, vertex2{}, vertex3{};
  bool hasVertex0 = false;
  bool hasVertex3 = false;
};

struct Polygon {
  std::vector<Vector2> vertices;
  std::vector<Vector2> normals{};
};

/// A run of edges. An end without a neighbour has its own vertex as the neighbouring one.
struct Chain {
  std::vector<Vector2> vertices;
  Vector2 previousVertex, nextVertex;
};

/// The outline of a fixture, in its body's frame. The makers fail on one that cannot collide.
struct Shape {
  /// The order is that of the type numbers in a snapshot.
  using Geometry = std::variant<Circle, Edge, Polygon, Chain>;

  static Shape MakeCircle(Fixed radius, Vector2 center = {}, Fixed density = 1);
  static Shape MakeBox(Vector2 size, Vector2 center = {}, Fixed density = 1);

  /// The convex hull of `points`, which may have up to `Convex::maxVertices` corners.
  static Shape MakePolygon(std::vector<Vector2> points, Fixed density = 1);

  static Shape MakeEdge(Vector2 from, Vector2 to);
  static Shape MakeChain(std::vector<Vector2> points, bool isLoop = false);

  /// Fills `children` from the other fields. Fails on a count of vertices that is out of range.
  void BuildChildren();

  Geometry geometry;
  Fixed radius;
  Fixed density{};
  MassData massData{};

  /// One for each edge of a chain, else just one.
  std::vector<Convex> children{};
};

// Stored snapshots hold these numbers as `shapeType`: a new outline goes at the end.
static_assert(kindNumber<Circle, Shape::Geometry> == 0);
static_assert(kindNumber<Edge, Shape::Geometry> == 1);
static_assert(kindNumber<Polygon, Shape::Geometry> == 2);
static_assert(kindNumber<Chain, Shape::Geometry> == 3);

}  // namespace tamrik::physics2d
