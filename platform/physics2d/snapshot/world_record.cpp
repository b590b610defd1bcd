/*
 * Converts a world's state to a record that names things by id and spells out each linked list,
 * and converts such a record back. The way back rebuilds everything that can be derived and throws
 * an error on the first thing that does not fit. Its steps depend on one another: bodies bring the
 * fixtures, the fixtures and the tree give the proxies, and the proxies give the contacts their
 * keys. Joints need the bodies, and the lists are compared last, against links made afresh from
 * the finished state.
 */
#include "platform/physics2d/snapshot/world_record.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/physics2d/edge_lists.h"

namespace tamrik::physics2d {
namespace {

void Require(bool holds, std::string_view otherwise) {
  if (!holds) throw Error("bad snapshot: {}", otherwise);
}

// Sorting puts equal keys side by side, so one look at neighbours finds a repeat: keys 5, 2, 5
// become 2, 5, 5 and fail. Records already in order are not sorted again. The sort is done in
// place, so that record i and entry i of the state built from it are the same thing, as
// `CheckLists` needs.
template <class Record, class KeyOf>
void SortWithoutRepeats(std::vector<Record>& records, KeyOf keyOf, std::string_view otherwise) {
  if (!std::ranges::is_sorted(records, {}, keyOf)) std::ranges::sort(records, {}, keyOf);
  Require(std::ranges::adjacent_find(records, {}, keyOf) == records.end(), otherwise);
}

/// Spells out the lists of contacts or of joints.
template <class Relation>
struct ListSpeller {
  using Key = decltype(Relation::key);

  // An edge without an owner is the world's side of a joint. The world keeps no list, so such an
  // edge has no key, just as the end of a list has none.
  std::optional<EdgeKey<Key>> KeyOf(int edge) const {
    if (edge == none || lists[edge].owner == none) return std::nullopt;
    return {{relations[EdgeLists::RelationOf(edge)].key, bodies[lists[edge].owner].id}};
  }

  std::optional<EdgeRecord<Key>> RecordOf(int edge) const {
    const auto key = KeyOf(edge);
    if (!key) return std::nullopt;
    const int other = lists[edge].other;
    // Neighbours are given by key and not by edge number, so that the text does not depend on how
    // edges are numbered. A joint to the world has `none` as its other body.
    return {{key->relation, other == none ? none : bodies[other].id, *key, KeyOf(lists[edge].next),
             KeyOf(lists[edge].previous)}};
  }

  std::optional<EdgeKey<Key>> FirstOf(int body) const { return KeyOf(lists.First(body)); }
  EdgeRecords<Key> EdgesOf(int relation) const {
    // Each relation has two edges, first that of side A and then that of side B: relation 3 has
    // edges 6 and 7.
    return {RecordOf(2 * relation), RecordOf(2 * relation + 1)};
  }

  const std::vector<Body>& bodies;
  const std::vector<Relation>& relations;
  EdgeLists lists{};
};

// Links the lists of a whole state once, on construction. It refers to the state's vectors, so it
// must not outlive the state, and it does not follow later changes to it.
struct Lists {
  explicit Lists(const WorldState& state)
      : contacts{state.bodies, state.contacts}, joints{state.bodies, state.joints} {
    contacts.lists.LinkContacts(state);
    joints.lists.LinkJoints(state);
  }

  ListSpeller<Contact> contacts;
  ListSpeller<Joint> joints;
};

/// Fails unless the fixture exists and has that child.
Contact::Side SideOf(const WorldState& state, int fixtureId, int child) {
  const int fixture = state.IndexOfFixture(fixtureId);
  if (fixture == none) throw Error("bad snapshot: there is no fixture {}", fixtureId);
  // The cast turns a negative child into a huge number, so one comparison rejects both -1 and an
  // index past the end.
  Require(size_t(child) < state.fixtures[fixture].shape->children.size(),
          "a child index is out of range");
  return {state.fixtures[fixture].body, fixture, child};
}

// A fixture's children have neighbouring slots from `firstProxy` on: with `firstProxy` 4, child 2
// is in slot 6. The side must have passed `SideOf`, since nothing is checked here.
int& ProxyIdOf(WorldState& state, const Contact::Side& side) {
  return state.proxyIds[state.fixtures[side.fixture].firstProxy + side.child];
}

/// Every child of every shape must be exactly one leaf of the tree.
void FindProxies(WorldState& state) {
  size_t childCount = 0;
  for (const Fixture& fixture : state.fixtures) childCount += fixture.shape->children.size();
  const DynamicTree& tree = state.broadPhase.Tree();
  // With as many leaves as children, and no child given two leaves below, no child can be left
  // without one. That is why no later pass looks for empty slots.
  Require(childCount == size_t(tree.LeafCount()), "the tree's proxies are not the shapes'");

  state.proxyIds.assign(childCount, none);
  for (int node = 0; node < int(tree.Nodes().size()); ++node) {
    if (!tree.IsLeaf(node)) continue;
    const FixtureProxy& proxy = state.broadPhase.Proxy(node);
    // The fixture id and child come from the tree that was read, so `SideOf` checks them before
    // they pick a slot.
    int& proxyId = ProxyIdOf(state, SideOf(state, proxy.fixtureId, proxy.childIndex));
    Require(proxyId == none, "a shape has two proxies");
    proxyId = node;
  }
}

// The coupled joint must be prismatic if the side slides and revolute if not. It must also run
// from the side's base to `body`, the gear's own body on that side. All joints must be in the
// state already, or a valid one would not be found.
void CheckGearSide(const WorldState& state, const GearJoint::Side& side, int body) {
  const int index = state.IndexOfJoint(side.joint);
  Require(index != none, "a gear couples a joint that does not exist");
  const Joint& joint = state.joints[index];
  const bool isOfThatKind = side.slides ? std::holds_alternative<PrismaticJoint>(joint.kind)
                                        : std::holds_alternative<RevoluteJoint>(joint.kind);
  Require(isOfThatKind && joint.bodyA == side.base && joint.bodyB == body,
          "a gear does not match the joints it couples");
}

}  // namespace

// Used for writing and also as the starting point of a read. The flags that tell what was read
// stay false here.
WorldRecord::WorldRecord(const WorldState& state)
    : bodyCounter(state.bodyCounter),
      fixtureCounter(state.fixtureCounter),
      hasNewFixture(state.hasNewFixture),
      broadPhase(state.broadPhase) {
  const Lists lists(state);
  bodies.reserve(state.bodies.size());
  for (int i = 0; i < int(state.bodies.size()); ++i) {
    BodyRecord& record = bodies.emplace_back(RecordOf(state.bodies[i], state));
    record.firstContact = lists.contacts.FirstOf(i);
    record.firstJoint = lists.joints.FirstOf(i);
  }
  contacts.reserve(state.contacts.size());
  for (int i = 0; i < int(state.contacts.size()); ++i) {
    const Contact& contact = state.contacts[i];
    const Fixture &a = state.fixtures[contact.a.fixture], &b = state.fixtures[contact.b.fixture];
    // Shape types 2 for A and 1 for B give 4 * 2 + 1 = 9.
    const int type = int(4 * a.shape->geometry.index() + b.shape->geometry.index());
    contacts.push_back({contact, a.id, b.id, type, lists.contacts.EdgesOf(i)});
  }
  for (int i = 0; i < int(state.joints.size()); ++i) {
    joints.push_back({state.joints[i], lists.joints.EdgesOf(i)});
  }
}

// Leaves the heads of the two lists empty. The constructor sets them afterwards, while a body
// being read gets them from the text alone.
BodyRecord WorldRecord::RecordOf(const Body& body, const WorldState& state) {
  BodyRecord record{body};
  for (const Fixture& fixture : state.FixturesOf(body)) record.shapes.push_back(fixture.shape);
  return record;
}

// Not const, because the loaders sort the records and fill in the sides and keys of the contacts.
// The state is built apart and `live` is only read, so an error changes neither `live` nor an
// existing state.
WorldState WorldRecord::ToState(const WorldState& live) {
  WorldState state{.broadPhase = broadPhase,
                   .bodyCounter = bodyCounter,
                   .fixtureCounter = fixtureCounter,
                   .hasNewFixture = hasNewFixture};
  LoadBodies(state, live);
  FindProxies(state);
  LoadContacts(state);
  LoadJoints(state);
  CheckLists(state);
  return state;
}

void WorldRecord::LoadBodies(WorldState& state, const WorldState& live) {
  SortWithoutRepeats(
      bodies, [](const BodyRecord& record) { return record.body.id; }, "a body is listed twice");
  state.bodies.reserve(bodies.size());
  for (const BodyRecord& record : bodies) {
    const int index = live.IndexOfBody(record.body.id);
    if (index == none) throw Error("bad snapshot: the world has no body {}", record.body.id);
    const auto fixtures = live.FixturesOf(live.bodies[index]);
    // Shapes and fixtures are matched by position, so their numbers must agree before the loop
    // below indexes one by the other.
    Require(record.shapes.size() == fixtures.size(), "a body has not one shape for each fixture");
    state.bodies.emplace_back(record.body).fixtureCount = int(fixtures.size());
    for (size_t i = 0; i < fixtures.size(); ++i) {
      // Everything about the fixture but its shape is copied from `live`.
      state.fixtures.emplace_back(fixtures[i]).shape = record.shapes[i];
    }
  }
  // Has to wait for the last fixture and come before `FindProxies`, which finds its slots through
  // the fixtures' places in the state.
  state.Renumber();
  // The bodies are sorted, so the last has the greatest id: if that is 7, the counter must be at
  // least 8. With no bodies it only has to be above `none`.
  Require(bodyCounter > (bodies.empty() ? none : state.bodies.back().id) &&
              fixtureCounter > (state.fixtures.empty() ? none : state.fixtures.back().id),
          "a counter would give out an id that is in use");
}

void WorldRecord::LoadContacts(WorldState& state) {
  for (ContactRecord& record : contacts) {
    Contact& contact = record.contact;
    // The child index is all that is used of the side as read. It is passed on before the whole
    // side is overwritten.
    contact.a = SideOf(state, record.fixtureIdA, contact.a.child);
    contact.b = SideOf(state, record.fixtureIdB, contact.b.child);
    contact.key = ProxyPair::Of(ProxyIdOf(state, contact.a), ProxyIdOf(state, contact.b));
    Require(contact.a.body != contact.b.body, "a body is in contact with itself");
    // Sides of equal rank pass in either order.
    Require(Contact::Rank(state.ConvexOf(contact.a)) <= Contact::Rank(state.ConvexOf(contact.b)),
            "a contact has its sides the wrong way round");
  }
  // Sorting comes after the loop because the keys are only known then.
  SortWithoutRepeats(
      contacts, [](const ContactRecord& record) { return record.contact.key; },
      "a contact is listed twice");
  state.contacts.reserve(contacts.size());
  for (const ContactRecord& record : contacts) state.contacts.push_back(record.contact);
}

void WorldRecord::LoadJoints(WorldState& state) {
  SortWithoutRepeats(
      joints, [](const JointRecord& record) { return record.joint.key; },
      "a joint is listed twice");
  for (const JointRecord& record : joints) {
    const Joint& joint = record.joint;
    // Body A may be `none`, which ties body B to the world, but body B must be a real one.
    Require(state.IndexOfBody(joint.bodyB) != none && joint.bodyA != joint.bodyB &&
                (joint.bodyA == none || state.IndexOfBody(joint.bodyA) != none),
            "a joint does not tie two bodies of the world");
    // `keyB` may hold a multiple of `furtherJoint` on top of the body's id, and the remainder
    // takes it off: `furtherJoint` + 5 still names body 5, given that `furtherJoint` is above 5.
    Require(joint.key.keyA == joint.bodyA && joint.key.keyB % JointKey::furtherJoint == joint.bodyB,
            "a joint's key does not name its bodies");
    state.joints.push_back(joint);
  }
  // A second pass, because a gear may couple a joint that comes after it in the order of the keys.
  for (const Joint& joint : state.joints) {
    if (!joint.Gear()) continue;
    CheckGearSide(state, joint.Gear()->a, joint.bodyA);
    CheckGearSide(state, joint.Gear()->b, joint.bodyB);
  }
}

// The world keeps its lists in the order of the keys, so there is just one right way to link them.
void WorldRecord::CheckLists(const WorldState& state) const {
  constexpr std::string_view otherwise = "a list of contacts or joints loops or is broken";
  const Lists lists(state);
  for (int i = 0; i < int(bodies.size()); ++i) {
    if (!bodies[i].listsWereRead) continue;
    // Heads are compared only if the text also had the contacts themselves. Otherwise the contacts
    // are those the clone had before, which the text does not describe. The joints' heads below
    // follow the same rule.
    Require(!contactsWereRead || bodies[i].firstContact == lists.contacts.FirstOf(i), otherwise);
    Require(!jointsWereRead || bodies[i].firstJoint == lists.joints.FirstOf(i), otherwise);
  }
  for (int i = 0; i < int(contacts.size()); ++i) {
    Require(!contactsWereRead || contacts[i].edges == lists.contacts.EdgesOf(i), otherwise);
  }
  for (int i = 0; i < int(joints.size()); ++i) {
    // The flag is kept for each joint, since one entry may have both its edges in the text and
    // another not. Joints kept from before have it false and are passed over.
    Require(!joints[i].edgesWereRead || joints[i].edges == lists.joints.EdgesOf(i), otherwise);
  }
}

}  // namespace tamrik::physics2d
