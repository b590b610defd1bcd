/*
 * Lists bounds, poses, mass data and shapes by member, for reading and writing alike. A shape has
 * an order to keep: its kind comes first, then the common part, then the outline that ListOutline
 * picks by kind, and its children are built last.
 */
#include "platform/physics2d/snapshot/fields.h"

namespace tamrik::physics2d {
namespace {

void ListOutline(StateFields& fields, Circle& circle) { fields("_position", circle.position); }

void ListOutline(StateFields& fields, Edge& edge) {
  fields("Vertex0", edge.vertex0);
  fields("Vertex1", edge.vertex1);
  fields("Vertex2", edge.vertex2);
  fields("Vertex3", edge.vertex3);
  fields("HasVertex0", edge.hasVertex0);
  fields("HasVertex3", edge.hasVertex3);
}

void ListOutline(StateFields& fields, Polygon& polygon) {
  // The normals are state of their own here, not worked out again from the vertices.
  fields("_vertices", polygon.vertices);
  fields("_normals", polygon.normals);
}

void ListOutline(StateFields& fields, Chain& chain) {
  fields("Vertices", chain.vertices);
  fields("PrevVertex", chain.previousVertex);
  fields("NextVertex", chain.nextVertex);
}

}  // namespace

void ListFields(StateFields& fields, Bounds& bounds) {
  fields("LowerBound", bounds.lower);
  fields("UpperBound", bounds.upper);
}

void ListFields(StateFields& fields, Rotation& rotation) {
  // Sine and cosine are listed as they are, with no angle from which to work them out again.
  fields("s", rotation.sine);
  fields("c", rotation.cosine);
}

void ListFields(StateFields& fields, Transform& transform) {
  fields("p", transform.position);
  fields("q", transform.rotation);
}

void ListFields(StateFields& fields, Sweep& sweep) {
  fields("A", sweep.angle);
  fields("A0", sweep.startAngle);
  fields("Alpha0", sweep.startTime);
  fields("C", sweep.center);
  fields("C0", sweep.startCenter);
  fields("LocalCenter", sweep.localCenter);
}

void ListFields(StateFields& fields, MassData& massData) {
  fields("Area", massData.area);
  fields("Centroid", massData.centroid);
  fields("Inertia", massData.inertia);
  fields("Mass", massData.mass);
}

void ListFields(StateFields& fields, Shape& shape) {
  // Reading another kind replaces the geometry with a fresh one, so this must come before the
  // outline is filled in.
  ListKind(fields, "type", shape.geometry);
  fields.Nested("shapeClone", [&] {
    fields.Nested("baseObj", [&] {
      fields("_density", shape.density);
      fields("_radius", shape.radius);
      fields.Derived("_2radius", shape.radius * shape.radius);
      fields("massData", shape.massData);
      // Repeats the number under type, and must agree with it.
      ListCount(fields, "shapeType", shape.geometry.index());
    });
    std::visit([&](auto& outline) { ListOutline(fields, outline); }, shape.geometry);
  });
  // The listing holds no children, so they are built once the outline and the radius have been
  // read.
  if (fields.IsReading()) shape.BuildChildren();
}

}  // namespace tamrik::physics2d
