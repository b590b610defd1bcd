#pragma once

#include "platform/contacts/rigidbody.h"

namespace tamrik::contacts {

struct Shape;

/// A shape, in its object's space. Without a rigid body on or above its object it is part of the
/// ground: nothing pushes it, and it meets only colliders that have a body.
template <class Vector>
class Collider : public engine::Component {
 public:
  Vector center{};
  /// It reports what overlaps it, and lets it pass.
  bool isTrigger = false;
  float friction = 0.5f;
  float bounciness = 0;  ///< From 0 to 1.

  /// The nearest running body on or above its object, or null.
  std::shared_ptr<Rigidbody<Vector>> AttachedRigidbody() const;

  /// As it lies on a body whose transform is its own or an ancestor's.
  Shape ShapeOn(const engine::Transform& body) const;

 private:
  /// Fills in the kind and the size, under a scale that is nowhere negative.
  virtual void Measure(Shape& shape, Vector scale) const = 0;

  void OnEnable() override;
  void OnDisable() override;
};

template <class Vector>
class BoxCollider final : public Collider<Vector> {
 public:
  Vector size{1};

 private:
  void Measure(Shape& shape, Vector scale) const override;
};

/// A circle or a sphere. It grows with the largest of its object's scales.
template <class Vector>
class RoundCollider final : public Collider<Vector> {
 public:
  float radius = 0.5f;

 private:
  void Measure(Shape& shape, Vector scale) const override;
};

}  // namespace tamrik::contacts
