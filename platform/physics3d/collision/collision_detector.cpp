#include "platform/physics3d/collision/collision_detector.h"

#include <algorithm>

#include "platform/base/log.h"

namespace tamrik::physics3d {
namespace {

// The room that a body has in its bounding box before the box must move.
constexpr Fixed boxSlack = 0.05_fx;

bool IsTriggerPair(const BodyState& a, const BodyState& b) { return a.isTrigger || b.isTrigger; }

}  // namespace

void CollisionDetector::Detect(Collisions& collisions, const std::vector<Pair>& exempt,
                               Fixed seconds) {
  UpdateBoxes(seconds);
  collisions.broadPhase.Update(_boxes);

  // Both lists are in the same order, so one walk matches them up.
  _current.clear();
  _ended.clear();
  auto old = collisions.arbiters.cbegin();
  const auto oldEnd = collisions.arbiters.cend();
  for (const Pair indices : collisions.broadPhase.Overlaps()) {
    const Body &first = *_bodies[indices.first], &second = *_bodies[indices.second];
    const Pair ids{first.Id(), second.Id()};
    if (!CanMeet(first, second) || std::binary_search(exempt.begin(), exempt.end(), ids)) continue;

    while (old != oldEnd && old->bodies < ids) _ended.push_back(*old++);
    const bool continues = old != oldEnd && old->bodies == ids &&
                           old->isTrigger == IsTriggerPair(first.State(), second.State());
    if (Examine(indices, continues ? &*old : nullptr) && continues) ++old;
  }
  while (old != oldEnd) _ended.push_back(*old++);
  collisions.arbiters.swap(_current);
}

void CollisionDetector::UpdateBoxes(Fixed seconds) {
  _boxes.clear();
  // Bodies keep their shapes and mostly their places, so most reaches hold from the last step.
  _reaches.resize(_bodies.Size());
  _sweeps.assign(_bodies.Size(), {});
  for (int index = 0; index < _bodies.Size(); ++index) {
    BodyState& body = _bodies[index]->SimulatedState();
    if (body.isActive) {
      // Written in place and read back field by field: a copy of the whole would wait for the
      // last of its parts to be stored.
      Sweep& sweep = _sweeps[index];
      MeasureSweep(body, seconds, _reaches[index], sweep);
      const BoundingBox needed = body.shape.Bounds(body.pose)
                                     .Swept(sweep.shift)
                                     .Grown(sweep.swing + _settings.contacts.breakThreshold);
      const bool fits = body.boundingBox.Contains(needed) &&
                        needed.Grown(4 * boxSlack).Contains(body.boundingBox);
      if (!fits) body.boundingBox = needed.Grown(boxSlack);
    }
    _boxes.push_back(body.boundingBox);
  }
}

void CollisionDetector::MeasureSweep(const BodyState& body, Fixed seconds, Reach& reach,
                                     Sweep& sweep) const {
  if (!_settings.speculativeContacts || body.isStatic) return;
  Vector3 velocity = body.linearVelocity;
  // Most bodies have no force on them, and no force adds nothing, to the last bit.
  if (body.force != Vector3()) velocity += Scale(body.LinearResponse(), body.force) * seconds;
  if (body.IsDynamic() && body.affectedByGravity) velocity += _settings.gravity * seconds;
  const Fixed angle = Min(Length(body.angularVelocity) * seconds, 1);
  if (reach.shape != body.shape) reach = {body.shape, body.shape.TurningReach()};
  sweep.shift = velocity * seconds;
  sweep.swing = angle * reach.reach;
}

bool CollisionDetector::CanMeet(const Body& first, const Body& second) const {
  const BodyState &a = first.State(), &b = second.State();
  if (a.disabled || b.disabled) return false;
  const bool oneMoves =
      IsTriggerPair(a, b) ? !a.isStatic || !b.isStatic : a.IsDynamic() || b.IsDynamic();
  return oneMoves && !_settings.layers.IsIgnored(first.Layer(), second.Layer());
}

bool CollisionDetector::Examine(Pair indices, const Arbiter* previous) {
  const BodyState &a = _bodies[indices.first]->State(), &b = _bodies[indices.second]->State();
  if (!a.isActive && !b.isActive) {
    if (previous) _current.push_back(*previous);
    return previous;
  }

  const bool isTrigger = IsTriggerPair(a, b);
  const Sweep &sweepA = _sweeps[indices.first], &sweepB = _sweeps[indices.second];
  const Fixed margin = isTrigger ? Fixed()
                                 : _settings.contacts.breakThreshold + sweepA.swing + sweepB.swing +
                                       Length(sweepB.shift - sweepA.shift);
  const Manifold manifold = Collide(a.shape, a.pose, b.shape, b.pose, margin);
  if (manifold.points.IsEmpty()) return false;

  Arbiter& arbiter = _current.emplace_back();
  arbiter.bodies = {_bodies.IdAt(indices.first), _bodies.IdAt(indices.second)};
  arbiter.isTrigger = arbiter.isTouching = isTrigger;
  arbiter.wasReported = previous && previous->wasReported;
  arbiter.SetContacts(manifold, a.pose, b.pose, previous);
  arbiter.material = Blend(a.material, b.material, _settings.contacts.materialMode);
  Guarded([&] { _settings.materialBlender(a.material, b.material, arbiter.material); });
  return true;
}

}  // namespace tamrik::physics3d
