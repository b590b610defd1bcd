/*
 * Turns a contact between two bodies into a queued entry with a record for each side that is
 * listened to, each written from that side's point of view.
 */
#pragma once

#include "runtime/simulation/physics/components/ts_collision.h"
#include "runtime/simulation/physics/world_manager.h"

namespace tamrik {

/// What `own` is told of its contact with `other`.
template <class Record, class Space = typename Record::Space>
std::shared_ptr<Record> DescribeContact(BodyCollider<Space>& own, BodyCollider<Space>& other,
                                        std::vector<ContactPoint<Space>> points) {
  auto record = std::make_shared<Record>();
  record->gameObject = &other.Owner();
  record->collider = &other;
  record->transform = other.GetSyncedTransform();
  record->rigidbody = other.GetRigidBody();
  // Seen from `own`: at speeds 2 for it and 5 for the other along one axis, this is 3, and -3 in
  // the other side's record.
  record->relativeVelocity = other.ReadMotion().velocity - own.ReadMotion().velocity;
  record->contacts = std::move(points);
  return record;
}

template <class Record, class FindPoints>
void WorldManager::Report(SyncedContact kind, int firstId, int secondId, FindPoints findPoints) {
  using Collider = BodyCollider<typename Record::Space>;
  QueuedContact contact{kind, {{ColliderOf(firstId)}, {ColliderOf(secondId)}}};
  auto& [first, second] = contact.sides;
  // An id may no longer have a collider; the contact is then dropped.
  if (!first.to || !second.to) return;

  Collider &a = static_cast<Collider&>(*first.to), &b = static_cast<Collider&>(*second.to);
  if (first.to->IsHeard()) {
    auto points = findPoints();
    // The first side gets the normals reversed, the second as found. Points are fetched separately
    // for each, since this list is changed and moved away.
    for (auto& point : points) point.normal = -point.normal;
    first.record = DescribeContact<Record>(a, b, std::move(points));
  }
  if (second.to->IsHeard()) second.record = DescribeContact<Record>(b, a, findPoints());
  _contacts.push_back(std::move(contact));
}

}  // namespace tamrik
