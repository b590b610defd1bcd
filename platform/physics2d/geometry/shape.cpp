/*
 * Turns a few points and sizes into complete shapes: outline, mass and the convex children that
 * collide. A maker checks its input, then passes the shape to `Finish`, which checks the density
 * and has `BuildChildren` pick the `ChildrenOf` overload for the outline. Children are derived
 * data: whoever changes the geometry or radius of a shape must build them again. Bad input ends in
 * an `Error`, so no half-built shape is returned.
 */
#include "platform/physics2d/geometry/shape.h"

#include <algorithm>

#include "platform/base/error.h"

namespace tamrik::physics2d {
namespace {

/// Polygons and edges touch this far from their outline, which keeps the outlines themselves apart.
constexpr Fixed skin = 2 * slop;

// Swapping the ends flips the result, so a polygon's corners must come anticlockwise for its
// normals to point out.
Vector2 OutwardNormal(Vector2 from, Vector2 to) { return Normalized(Perpendicular(from - to)); }

/// Andrew's monotone chain: anticlockwise, without points that lie on a side.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points) {
  std::ranges::sort(points, {}, [](Vector2 point) { return std::pair(point.x, point.y); });
  std::vector<Vector2> hull;
  // The first pass builds the lower side from left to right, the second the upper side on the way
  // back. `base` keeps the second pass from popping corners of the first.
  for (int half = 0; half < 2 && !points.empty(); ++half) {
    const size_t base = hull.size();
    for (const Vector2 point : points) {
      // Drops the last corner unless the path turns left there. With (0,0), (1,0), (2,0) and
      // (0,2), the cross product at (1,0) is 0 on the lower side, so it goes and three corners
      // stay.
      while (hull.size() >= base + 2 &&
             Cross(hull.back() - hull[hull.size() - 2], point - hull.back()) <= 0) {
        hull.pop_back();
      }
      hull.push_back(point);
    }
    // The last point of a pass is the first of the next, or of the whole hull, and would be there
    // twice. Points in line leave fewer than 3 corners, which `ChildrenOf` refuses.
    hull.pop_back();
    std::ranges::reverse(points);
  }
  return hull;
}

/// Sums a fan of triangles about the mean of the vertices. Each is weighted by its share of the
/// area, so that small and large polygons stay within the precision and the range of a number. A
/// polygon that is symmetric about that mean, as a box is, gets it as its centroid exactly: the
/// triangles' parts cancel, since each rounds as its mirror image does.
MassData PolygonMass(const std::vector<Vector2>& vertices, Fixed density) {
  Vector2 sum;
  for (const Vector2 vertex : vertices) sum += vertex;
  const int count = int(vertices.size());
  const Vector2 middle{sum.x / count, sum.y / count};
  const auto forEachTriangle = [&](auto visit) {
    for (int i = 0; i < count; ++i) {
      const Vector2 a = vertices[i] - middle, b = vertices[(i + 1) % count] - middle;
      visit(a, b, Cross(a, b));
    }
  };
  Fixed doubleArea;
  forEachTriangle([&](Vector2, Vector2, Fixed cross) { doubleArea += cross; });

  Vector2 centroid;
  Fixed meanSquare;
  forEachTriangle([&](Vector2 a, Vector2 b, Fixed cross) {
    const Fixed share = cross / doubleArea;
    centroid += (a + b) * share / 3;
    meanSquare += (Dot(a, a) + Dot(a, b) + Dot(b, b)) * share / 6;
  });
  const Fixed area = doubleArea / 2, mass = area * density;
  // The mean square is about `middle`; taking off the squared offset moves it to the centroid. A 2
  // by 2 box of density 1 has area 4 and a mean square of 2/3, so its inertia is about 8/3.
  return {area, middle + centroid, mass * (meanSquare - LengthSquared(centroid)), mass};
}

Convex Segment(const Edge& edge, Fixed radius) {
  const Vector2 normal = OutwardNormal(edge.vertex1, edge.vertex2);
  // The middle of a segment lies on it, so its inner radius is just the radius. The second normal
  // is for the face that runs back.
  Convex segment{2, radius, {edge.vertex1, edge.vertex2}, {normal, -normal}, {}, radius};
  if (edge.hasVertex0) segment.neighbours[0] = Normalized(edge.vertex0 - edge.vertex1);
  if (edge.hasVertex3) segment.neighbours[1] = Normalized(edge.vertex3 - edge.vertex2);
  return segment;
}

std::vector<Convex> ChildrenOf(const Circle& circle, Fixed radius) {
  return {{.count = 1, .radius = radius, .vertices = {circle.position}, .innerRadius = radius}};
}

std::vector<Convex> ChildrenOf(const Edge& edge, Fixed radius) { return {Segment(edge, radius)}; }

std::vector<Convex> ChildrenOf(const Polygon& polygon, Fixed radius) {
  const size_t count = polygon.vertices.size();
  // Must come before the copies below, which would run past the fixed arrays of a `Convex`. The
  // normals are counted too, since this also runs for a polygon that no maker has built.
  if (count < 3 || count > Convex::maxVertices || polygon.normals.size() != count) {
    throw Error("a polygon needs 3 to {} corners that are not in line, each with its normal",
                Convex::maxVertices);
  }
  Convex convex{.count = int(count), .radius = radius, .innerRadius = Fixed::Largest()};
  std::ranges::copy(polygon.vertices, convex.vertices.begin());
  std::ranges::copy(polygon.normals, convex.normals.begin());
  const Vector2 middle = convex.Middle();
  for (size_t i = 0; i < count; ++i) {
    // How far the face lies from the middle, skin included. The nearest face decides: a box of 4
    // by 2 gets 1 plus the radius.
    const Fixed distance = Dot(convex.normals[i], convex.vertices[i] - middle) + radius;
    convex.innerRadius = Min(convex.innerRadius, distance);
  }
  return {convex};
}

std::vector<Convex> ChildrenOf(const Chain& chain, Fixed radius) {
  const std::vector<Vector2>& points = chain.vertices;
  if (points.size() < 2) throw Error("a chain needs at least 2 points");
  std::vector<Convex> segments;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector2 before = i > 0 ? points[i - 1] : chain.previousVertex;
    const Vector2 after = i + 2 < points.size() ? points[i + 2] : chain.nextVertex;
    // An open end has its own vertex as its neighbour, so the comparison yields false and no
    // neighbour is set. Joins inside a chain pass it because `CheckApart` keeps successive points
    // distinct.
    segments.push_back(Segment(
        {before, points[i], points[i + 1], after, before != points[i], after != points[i + 1]},
        radius));
  }
  return segments;
}

void CheckApart(Vector2 from, Vector2 to) {
  // A segment's normal comes from the difference of its ends, which has no usable direction when
  // they coincide.
  if (Length(to - from) < slop) throw Error("the ends of an edge must lie apart");
}

Shape Finish(Shape shape) {
  if (shape.density < 0) throw Error("a density cannot be negative");
  shape.BuildChildren();
  return shape;
}

}  // namespace

Shape Shape::MakeCircle(Fixed radius, Vector2 center, Fixed density) {
  if (radius <= 0) throw Error("a circle needs a positive radius");
  const Fixed area = fixed::pi * radius * radius, mass = area * density;
  return Finish(
      {Circle{center}, radius, density, {area, center, mass * radius * radius / 2, mass}});
}

Shape Shape::MakeBox(Vector2 size, Vector2 center, Fixed density) {
  if (size.x <= 0 || size.y <= 0) throw Error("a box needs a positive size");
  // Half the diagonals, one to the upper right corner and one to the lower right.
  const Vector2 rising = size / 2, falling{rising.x, -rising.y};
  return MakePolygon({center - rising, center + falling, center + rising, center - falling},
                     density);
}

Shape Shape::MakePolygon(std::vector<Vector2> points, Fixed density) {
  Polygon polygon{ConvexHull(std::move(points))};
  const std::vector<Vector2>& corners = polygon.vertices;
  for (size_t i = 0; i < corners.size(); ++i) {
    polygon.normals.push_back(OutwardNormal(corners[i], corners[(i + 1) % corners.size()]));
  }
  Shape shape = Finish({polygon, skin, density});
  // Only after `Finish`, which has refused hulls of fewer than 3 corners: the sums divide by the
  // count and by the area.
  shape.massData = PolygonMass(corners, density);
  return shape;
}

Shape Shape::MakeEdge(Vector2 from, Vector2 to) {
  CheckApart(from, to);
  return Finish({Edge{.vertex1 = from, .vertex2 = to}, skin, 0, {.centroid = (from + to) / 2}});
}

Shape Shape::MakeChain(std::vector<Vector2> points, bool isLoop) {
  const size_t least = isLoop ? 3 : 2;
  if (points.size() < least) throw Error("this chain needs at least {} points", least);
  // Read before the loop is closed below, since `back()` is then the first point again. Points A,
  // B, C become A, B, C, A with C before and B after, which gives three segments with neighbours
  // at both ends.
  const Vector2 previous = isLoop ? points.back() : points.front();
  const Vector2 next = isLoop ? points[1] : points.back();
  if (isLoop) points.push_back(points.front());
  for (size_t i = 1; i < points.size(); ++i) CheckApart(points[i - 1], points[i]);
  return Finish({Chain{std::move(points), previous, next}, skin});
}

void Shape::BuildChildren() {
  children = std::visit([&](const auto& outline) { return ChildrenOf(outline, radius); }, geometry);
}

}  // namespace tamrik::physics2d
