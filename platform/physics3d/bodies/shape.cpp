/*
 * Builds boxes, spheres and capsules, and works out their inertia for a mass of 1. The factory
 * functions all end in `Check`, so bad dimensions fail there, while a `Shape` filled in by hand is
 * tested only when someone calls `Check`.
 */
#include "platform/physics3d/bodies/shape.h"

#include "platform/base/error.h"

namespace tamrik::physics3d {
namespace {

Shape Checked(const Shape& shape) {
  shape.Check();
  return shape;
}

}  // namespace

Shape Shape::Box(const Vector3& size) { return Checked({.size = size}); }

Shape Shape::Sphere(Fixed radius) { return Capsule(radius, 0); }

Shape Shape::Capsule(Fixed radius, Fixed length) {
  return Checked({.radius = radius, .length = length});
}

bool Shape::IsValid() const {
  const bool isBox = radius == 0 && length == 0 && size.x > 0 && size.y > 0 && size.z > 0;
  // A leftover `size` would add to `HalfCore`, and so inflate the bounds of a round shape.
  const bool isRound = radius > 0 && length >= 0 && size == Vector3();
  return isBox || isRound;
}

void Shape::Check() const {
  if (!IsValid()) {
    throw Error("a shape needs three positive edges, or a positive radius and no negative length");
  }
}

Vector3 Shape::UnitInertia() const {
  if (!IsRound()) {
    const Vector3 squares = Scale(size, size);
    // Edges of 1, 2 and 3 have squares 1, 4 and 9, which gives (13, 10, 5) / 12.
    return Vector3{squares.y + squares.z, squares.x + squares.z, squares.x + squares.y} / 12;
  }

  // A cylinder and two half spheres, which share the mass by volume.
  const Fixed cylinder = 3 * length / (3 * length + 4 * radius), caps = 1 - cylinder;
  const Fixed radiusSquared = radius * radius, lengthSquared = length * length;
  const Fixed ofSphere = 2 * radiusSquared / 5;
  const Fixed along = cylinder * radiusSquared / 2 + caps * ofSphere;
  // The caps sit off centre, hence the terms in `length`. Radius 1 and length 4 give `cylinder`
  // 0.75, `along` 0.475 and `across` 2.6625; with length 0 both come to `ofSphere`.
  const Fixed across = cylinder * (radiusSquared / 4 + lengthSquared / 12) +
                       caps * (ofSphere + lengthSquared / 4 + 3 * length * radius / 8);
  return {across, along, across};
}

}  // namespace tamrik::physics3d
