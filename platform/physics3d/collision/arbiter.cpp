#include "platform/physics3d/collision/arbiter.h"

#include <array>

namespace tamrik::physics3d {
namespace {

// The square of how far a point may move on one of its bodies in a step and still be itself.
constexpr Fixed samePointSquared = 0.0025_fx;

// Impulses along a normal that has turned further than this say nothing about the new one.
constexpr Fixed sameNormalCosine = 0.95_fx;

using Claims = std::array<bool, Manifold::capacity>;

void InheritFromNearest(Contact& contact, const Arbiter& previous, Claims& claimed,
                        Fixed reachSquared) {
  int nearest = -1;
  for (int index = 0; index < previous.contacts.Size(); ++index) {
    if (claimed[index]) continue;
    const Contact& old = previous.contacts[index];
    const Fixed distanceSquared = Min(LengthSquared(old.localPoint1 - contact.localPoint1),
                                      LengthSquared(old.localPoint2 - contact.localPoint2));
    if (distanceSquared >= reachSquared) continue;
    nearest = index;
    reachSquared = distanceSquared;
  }
  if (nearest < 0) return;

  claimed[nearest] = true;
  const Contact& old = previous.contacts[nearest];
  contact.initialPenetration = old.initialPenetration;
  contact.normalImpulse = old.normalImpulse;
  contact.tangentImpulse = old.tangentImpulse;
  contact.tangent = old.tangent;
  contact.isNew = false;
}

}  // namespace

void Arbiter::SetContacts(const Manifold& manifold, const Pose& pose1, const Pose& pose2,
                          const Arbiter* previous) {
  const bool unturned1 = pose1.IsUnturned(), unturned2 = pose2.IsUnturned();
  const auto toLocal = [](const Pose& pose, bool unturned, const Vector3& point) {
    return unturned ? point - pose.position : pose.ToLocal(point);
  };
  normal = manifold.normal;
  contacts.Clear();
  for (const auto& [point1, point2] : manifold.points) {
    const Fixed penetration = Dot(point1 - point2, normal);
    contacts.Emplace(point1, point2, toLocal(pose1, unturned1, point1),
                     toLocal(pose2, unturned2, point2), penetration, penetration, Fixed(), Fixed(),
                     Vector3());
  }
  if (!previous || Dot(normal, previous->normal) < sameNormalCosine) return;

  // Points that stayed go first. The rest then share out what is left, since the load is still
  // there when clipping picks other corners.
  Claims claimed{};
  for (const Fixed reachSquared : {samePointSquared, Fixed::Largest()}) {
    for (Contact& contact : contacts) {
      if (contact.isNew) InheritFromNearest(contact, *previous, claimed, reachSquared);
    }
  }
}

}  // namespace tamrik::physics3d
