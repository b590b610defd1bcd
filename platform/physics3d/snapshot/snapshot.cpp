/*
 * Lays out a whole snapshot as one tree of named members, for writing and reading alike. Bodies
 * and constraints are maps keyed by id; in a read each new entry starts from the live object its
 * key names, and the text's members then go over it. Arbiters are listed with their contacts, and
 * the reported ones once more with a single contact. Whether the ids agree with one another is not
 * checked here.
 */
#include "platform/physics3d/snapshot/snapshot.h"

#include <charconv>

#include "platform/physics3d/snapshot/entry_fields.h"

namespace tamrik::physics3d {
namespace {

// Leaves a loaded world as many ids again to give out.
constexpr int largestInstanceCount = 1 << 30;

/// The live object that a member of a map is named after.
template <class Object>
const Object& Named(StateFields& fields, std::string_view name, const Roster<Object>& live) {
  int id = WorldObject::noId;
  const char* const end = name.data() + name.size();
  // The whole name must be a number: in "12x" reading stops at the x, short of the end. An empty
  // name or a number too large for an int does reach the end but leaves id at noId, so that is
  // what gets looked up.
  const auto object = std::from_chars(name.data(), end, id).ptr == end ? live.Find(id) : nullptr;
  // Fail must not return here, or the next line would follow a null pointer.
  if (!object) fields.Fail("the world holds nothing with this id");
  return *object;
}

template <class Entry, class Maker>
bool ListById(StateFields& fields, std::string_view name, std::vector<Entry>& entries,
              Maker entryNamed) {
  return fields.Map(
      name, entries, [](const Entry& entry) { return std::to_string(entry.id); }, entryNamed,
      [&](Entry& entry) { ListFields(fields, entry); });
}

void ListArbiters(StateFields& fields, std::string_view name, std::vector<Arbiter>& arbiters,
                  ContactSettings& settings) {
  std::vector<Contact> contacts;
  fields.List(name, arbiters, [&](Arbiter& arbiter) {
    ListFields(fields, arbiter.bodies);
    contacts.assign(arbiter.contacts.begin(), arbiter.contacts.end());
    fields.List("contactList", contacts,
                [&](Contact& contact) { ListFields(fields, contact, arbiter, settings); });
    // The contacts pass through a vector because the manifold has a fixed capacity and a text can
    // list more. The count is tested before the manifold is refilled.
    if (contacts.size() > Manifold::capacity) fields.Fail("too many contacts");
    arbiter.contacts.Clear();
    for (const Contact& contact : contacts) arbiter.contacts.Add(contact);
  });
}

void ListOverlap(StateFields& fields, Pair& bodies) {
  fields("Entity1", bodies.first);
  fields("Entity2", bodies.second);
}

void ListReported(StateFields& fields, std::string_view name, std::vector<Arbiter>& arbiters,
                  ContactSettings& settings) {
  fields.List(name, arbiters, [&](Arbiter& arbiter) {
    ListOverlap(fields, arbiter.bodies);
    // Just the first contact of a reported arbiter is listed, so the arbiter must have one when it
    // is written.
    fields.Nested("contact", [&] { ListFields(fields, arbiter.contacts[0], arbiter, settings); });
  });
}

void ListBroadPhase(StateFields& fields, Snapshot& snapshot) {
  fields("bodyList", snapshot.sweptBodies);
  constexpr std::string_view axisNames[] = {"axis1", "axis2", "axis3"};
  for (int axis = 0; axis < 3; ++axis) {
    fields.List(axisNames[axis], snapshot.axes[axis], [&](Snapshot::SweepEntry& point) {
      fields("begin", point.begin);
      // Equal bounds pin the number to the list it stands in: within axis2 only 1 passes.
      fields.Ranged("axis", point.axis, axis, axis);
      fields("body", point.body);
    });
  }
  fields.List("fullOverlaps", snapshot.overlaps, [&](Pair& pair) { ListOverlap(fields, pair); });
  fields.Derived("activeList", std::vector<int>());
  fields.Derived("swapOrder", false);
}

}  // namespace

void ListFields(StateFields& fields, Snapshot& snapshot, const World* live) {
  ContactSettings& settings = snapshot.contactSettings;
  fields("checksum", snapshot.checksum);
  // The live world is null when writing, so the functions that make entries may run only in a
  // read.
  snapshot.bodiesWereRead =
      ListById(fields, "clonedPhysics", snapshot.bodies, [&](std::string_view name) {
        const Body& body = Named(fields, name, live->Bodies());
        return Snapshot::BodyEntry{body.Id(), body.State()};
      });
  ListArbiters(fields, "clonedArbiters", snapshot.arbiters, settings);
  ListArbiters(fields, "clonedArbitersTrigger", snapshot.triggerArbiters, settings);
  snapshot.constraintsWereRead =
      ListById(fields, "clonedConstraints", snapshot.constraints, [&](std::string_view name) {
        const Constraint& constraint = Named(fields, name, live->Constraints());
        // Copying the live state also settles the constraint's kind, which the text does not give.
        return Snapshot::ConstraintEntry{constraint.Id(),
                                         {constraint.Body1()->Id(), constraint.Body2()->Id()},
                                         constraint.State()};
      });
  fields.List("collisionIslands", snapshot.islands, [&](Snapshot::IslandEntry& island) {
    fields("bodies", island.bodies);
    fields("arbiters", island.arbiters);
    fields("constraints", island.constraints);
  });
  fields.Nested("cloneCollision", [&] { ListBroadPhase(fields, snapshot); });
  ListReported(fields, "clonedInitialCollisions", snapshot.reported, settings);
  ListReported(fields, "clonedInitialTriggers", snapshot.reportedTriggers, settings);
  fields.Ranged("rigidBodyInstanceCount", snapshot.bodyCount, 0, largestInstanceCount);
  fields.Ranged("constraintInstanceCount", snapshot.constraintCount, 0, largestInstanceCount);
}

}  // namespace tamrik::physics3d
