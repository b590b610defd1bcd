/*
 * Turns a clone's state into text and back through one set of functions that list the members, so
 * a name or member changed there changes for writing and reading alike. Both directions go through
 * a WorldRecord first filled from the clone's own state. `ListWorld` walks the whole record and
 * hands each body, contact and joint to its own list function. After a read, `ToState` checks the
 * filled record against the live world and builds the new state from it, and the clone is assigned
 * only then.
 */
#include "platform/physics2d/snapshot/world_clone.h"

#include "platform/base/text.h"
#include "platform/physics2d/snapshot/fields.h"
#include "platform/physics2d/snapshot/world_record.h"

namespace tamrik::physics2d {

// Contacts and joints spell an edge's key with the same two names, so one template serves both.
template <class Key>
void ListFields(StateFields& fields, EdgeKey<Key>& key) {
  fields("relationKey", key.relation);
  fields("bodyId", key.body);
}

static void ListFields(StateFields& fields, EdgeRecord<ProxyPair>& edge) {
  fields("contactKey", edge.relation);
  fields("bodyId", edge.otherBody);
  fields("contactEdgeCloneKey", edge.key);
  fields("nextEdge", edge.next);
  fields("previousEdge", edge.previous);
}

// The same five values as for a contact's edge but under other names, such as `prevEdge` for
// `previousEdge`, so the two cannot share a template.
static void ListFields(StateFields& fields, EdgeRecord<JointKey>& edge) {
  fields("jointKey", edge.relation);
  fields("body", edge.otherBody);
  fields("edgeCloneKey", edge.key);
  fields("nextEdge", edge.next);
  fields("prevEdge", edge.previous);
}

namespace {

void ListShapes(StateFields& fields, std::vector<std::shared_ptr<const Shape>>& shapes) {
  fields.List("shapesClone", shapes, [&](std::shared_ptr<const Shape>& shape) {
    // Shapes are shared between clones, so reading fills a new one.
    if (fields.IsReading()) shape = std::make_shared<Shape>();
    // The record points to const shapes. When reading, the cast fills the shape made just above,
    // which no other clone holds yet.
    ListFields(fields, const_cast<Shape&>(*shape));
  });
}

void ListBody(StateFields& fields, BodyRecord& record) {
  Body& body = record.body;
  fields("_angularDamping", body.angularDamping);
  fields.Ranged("_bodyType", body.type, BodyType::Static, BodyType::Dynamic);
  fields("_inertia", body.inertia.moment);
  fields("_linearDamping", body.linearDamping);
  fields("_mass", body.inertia.mass);
  fields("_sleepingAllowed", body.isSleepingAllowed);
  fields("_awake", body.isAwake);
  fields("_fixedRotation", body.hasFixedRotation);
  fields("_enabled", body.isEnabled);
  fields("_angularVelocity", body.angularVelocity);
  fields("_linearVelocity", body.linearVelocity);
  fields("_force", body.force);
  fields("_invI", body.inertia.inverseMoment);
  fields("_invMass", body.inertia.inverseMass);
  fields("_sleepTime", body.sleepTime);
  fields("_sweep", body.sweep);
  fields("_torque", body.torque);
  fields("_xf", body.transform);
  // No member of the record stands behind this one, so a constant takes its place. The same goes
  // for the other `Derived` members below.
  fields.Derived("_island", false);
  fields("disabled", body.isDisabled);
  fields("GravityScale", body.gravityScale);
  fields("IsBullet", body.isBullet);
  fields("IgnoreCCD", body.ignoresSweeps);
  fields("IgnoreGravity", body.ignoresGravity);
  fields("prevKinematicMass", body.savedInertia.mass);
  fields("prevKinematicInvMass", body.savedInertia.inverseMass);
  fields("prevKinematicInertia", body.savedInertia.moment);
  fields("prevKinematicInvI", body.savedInertia.inverseMoment);
  fields("prevKinematicSweep", body.savedSweep);
  ListShapes(fields, record.shapes);
  // A body counts as having its lists only if both members were there: with `contactEdgeClone`
  // present and `jointEdgeClone` absent this ends as false, and `CheckLists` passes the body over.
  // The `&=` still lists the second member when the first was absent, where `&&` would skip it.
  record.listsWereRead = fields("contactEdgeClone", record.firstContact);
  record.listsWereRead &= fields("jointEdgeClone", record.firstJoint);
  // This waits until the whole body is listed, because an absent member keeps its starting value.
  // A text that only makes an awake body static fails here too.
  if (body.isAwake && body.type == BodyType::Static) fields.Fail("a static body cannot be awake");
}

void ListContact(StateFields& fields, ContactRecord& record) {
  Contact& contact = record.contact;
  // The top of the range is 4 * 3 + 3 = 15, from the formula given at `ContactRecord::type`.
  fields.Ranged("_type", record.type, 0, 15);
  ListCount(fields, "_toiCount", 0);
  fields.Derived("_toi", Fixed());
  fields("Friction", contact.friction);
  fields("Restitution", contact.restitution);
  fields("TangentSpeed", contact.tangentSpeed);
  fields("Enabled", contact.isEnabled);
  // Of each side only the child index is listed. `LoadContacts` works out the side's body and
  // fixture index from the fixture ids below.
  fields("ChildIndexA", contact.a.child);
  fields("ChildIndexB", contact.b.child);
  fields("IsTouching", contact.isTouching);
  fields.Derived("IslandFlag", false);
  fields.Derived("TOIFlag", false);
  fields("FilterFlag", contact.needsReview);
  fields("FixtureA", record.fixtureIdA);
  fields("FixtureB", record.fixtureIdB);
  fields("Manifold", contact.manifold);
  fields("_nodeA", record.edges[0]);
  fields("_nodeB", record.edges[1]);
}

void ListJoint(StateFields& fields, JointRecord& record) {
  Joint& joint = record.joint;
  fields.Nested("baseObj", [&] {
    fields("BodyA", joint.bodyA);
    fields("BodyB", joint.bodyB);
    fields("Breakpoint", joint.breakpoint);
    fields("CollideConnected", joint.collideConnected);
    ListKind(fields, "JointType", joint.kind);
    fields("Enabled", joint.isEnabled);
    record.edgesWereRead = fields("EdgeA", record.edges[0]);
    record.edgesWereRead &= fields("EdgeB", record.edges[1]);
    fields.Derived("IslandFlag", false);
  });
  // What is listed here depends on the kind that `joint.kind` holds, so `JointType` has to come
  // before it.
  ListFields(fields, joint.kind);
}

// None of these members has a counterpart in the record. They are given as empty lists and zero
// counts, and no argument but `fields` is needed.
void ListIslandScratch(StateFields& fields) {
  const auto emptyLists = [&](std::initializer_list<std::string_view> names) {
    // An empty list shows nothing of its element type, so a vector of int serves for every name.
    for (const std::string_view name : names) fields.Derived(name, std::vector<int>());
  };
  const auto zeros = [&](std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) ListCount(fields, name, 0);
  };
  emptyLists({"_contactsKeys", "_jointsKeys", "Bodies"});
  zeros({"BodyCount", "ContactCount", "JointCount"});
  emptyLists({"_velocities", "_positions"});
  zeros({"BodyCapacity", "ContactCapacity", "JointCapacity"});
}

void ListImpactScratch(StateFields& fields) {
  for (const std::string_view proxy : {"ProxyA", "ProxyB"}) {
    fields.Nested(proxy, [&] {
      fields.Derived("Radius", Fixed());
      fields.Derived("Vertices", std::vector<Vector2>());
    });
  }
  fields.Derived("SweepA", Sweep());
  fields.Derived("SweepB", Sweep());
  fields.Derived("TMax", Fixed());
}

/// A body or joint that is being read starts out as it is in `earlier`, else as it is in `live`.
void ListWorld(StateFields& fields, WorldRecord& world, std::optional<std::string>& checksum,
               const WorldState& earlier, const WorldState& live) {
  const auto bodyNamed = [&](std::string_view name) {
    const int id = ParseNumber<int>(name).value_or(none);
    // The body must be in `live` even when `earlier` has it, because `ToState` takes the fixtures
    // from there.
    if (live.IndexOfBody(id) == none) fields.Fail("the world has no such body");
    // A body that `live` has but the clone lacks starts with its live values, and the members in
    // the text then replace them.
    const WorldState& source = earlier.IndexOfBody(id) != none ? earlier : live;
    return WorldRecord::RecordOf(source.bodies[source.IndexOfBody(id)], source);
  };
  const auto jointNamed = [&](std::string_view name) {
    JointKey key;
    fixed::Deserializer(key, name);
    const WorldState& source = earlier.IndexOfJoint(key) != none ? earlier : live;
    const int index = source.IndexOfJoint(key);
    // Unlike a body, a joint may be in neither state. It then starts as a default joint with just
    // its key set, and `LoadJoints` decides whether what was read makes sense.
    return JointRecord{index == none ? Joint{.key = key} : source.joints[index]};
  };

  fields("checksum", checksum);
  fields("bodyCounter", world.bodyCounter);
  fields("fixtureCounter", world.fixtureCounter);
  fields("_worldHasNewFixture", world.hasNewFixture);
  // The name of each entry is the body's id, which is why `ListBody` does not list it. Joints go
  // by their key in the same way.
  fields.Map(
      "clonedPhysics", world.bodies,
      [](BodyRecord& record) { return std::to_string(record.body.id); }, bodyNamed,
      [&](BodyRecord& record) { ListBody(fields, record); });
  // Contacts form a plain list with no key in the text, since `LoadContacts` derives the key from
  // the proxies.
  world.contactsWereRead = fields.List("contactsClone", world.contacts,
                                       [&](ContactRecord& record) { ListContact(fields, record); });
  world.jointsWereRead = fields.Map(
      "jointsClone", world.joints,
      [](JointRecord& record) { return fixed::Serializer(record.joint.key); }, jointNamed,
      [&](JointRecord& record) { ListJoint(fields, record); });
  fields.Nested("islandClone", [&] { ListIslandScratch(fields); });
  fields.Nested("toiClone", [&] { ListImpactScratch(fields); });
  fields("dynamicTreeClone", world.broadPhase);
}

}  // namespace

std::string WorldClone::Serializer() const {
  WorldRecord record(state);
  // `ListWorld` takes the checksum by a reference it can write through, which this const method
  // cannot give to its own member.
  std::optional<std::string> listedChecksum = checksum;
  return fixed::WriteFields(
      [&](StateFields& fields) { ListWorld(fields, record, listedChecksum, state, state); });
}

void WorldClone::Deserializer(std::string_view text, const WorldState& live) {
  if (text.empty()) return;
  // Reading starts from the clone's present state, which is how absent members keep their values.
  // The record and the checksum are copies, so an error on the way leaves the clone alone.
  WorldRecord record(state);
  std::optional<std::string> readChecksum = checksum;
  fixed::ReadFields(
      text, [&](StateFields& fields) { ListWorld(fields, record, readChecksum, state, live); });
  // `ToState` can still throw, so the checksum is replaced after it. The other way round, a
  // rejected text could leave its checksum beside the old state.
  state = record.ToState(live);
  checksum = std::move(readChecksum);
}

}  // namespace tamrik::physics2d
