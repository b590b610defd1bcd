/*
 * Turns a clone into JSON and back by way of a Snapshot, in which ids stand for pointers and
 * indices. Writing copies the clone's state, then works out connections, islands and broad phase
 * for the text. Reading starts from the clone's own state, lets the text replace parts of it, and
 * builds a new clone from the result, which takes the old one's place once the checks have passed.
 * A body's place in the roster is also its index into the states, the boxes and the islands, so
 * their orders must agree.
 */
#include "platform/physics3d/snapshot/world_json.h"

#include <algorithm>

#include "platform/physics3d/snapshot/entry_fields.h"
#include "platform/physics3d/solver/islands.h"

namespace tamrik::physics3d {
namespace {

Snapshot StateOf(const WorldClone& clone) {
  Snapshot snapshot{.checksum = clone.checksum,
                    .bodyCount = clone.bodies.InstanceCount(),
                    .constraintCount = clone.constraints.InstanceCount(),
                    .contactSettings = clone.contactSettings};
  for (int index = 0; index < clone.bodies.Size(); ++index) {
    snapshot.bodies.push_back({clone.bodies.IdAt(index), clone.bodyStates[index]});
  }
  for (int index = 0; index < clone.constraints.Size(); ++index) {
    snapshot.constraints.push_back({clone.constraints.IdAt(index), clone.constraintBodies[index],
                                    clone.constraintStates[index]});
  }
  for (const Arbiter& arbiter : clone.collisions.arbiters) {
    (arbiter.isTrigger ? snapshot.triggerArbiters : snapshot.arbiters).push_back(arbiter);
    // A reported arbiter goes into two lists. The second is how a load learns that it was
    // reported, as no member says so.
    if (!arbiter.wasReported) continue;
    (arbiter.isTrigger ? snapshot.reportedTriggers : snapshot.reported).push_back(arbiter);
  }
  return snapshot;
}

BroadPhase BroadPhaseOf(const std::vector<BodyState>& bodies) {
  std::vector<BoundingBox> boxes;
  for (const BodyState& body : bodies) boxes.push_back(body.boundingBox);
  BroadPhase broadPhase;
  broadPhase.Update(boxes);
  return broadPhase;
}

// Made afresh, because the clone's own has not yet seen bodies added since the last step.
void DescribeBroadPhase(Snapshot& snapshot, const WorldClone& clone) {
  const BroadPhase broadPhase = BroadPhaseOf(clone.bodyStates);
  // The broad phase knows bodies by index. This list is in the same order as the boxes, so it also
  // turns those indices into ids.
  for (const auto& body : snapshot.bodies) snapshot.sweptBodies.push_back(body.id);
  const std::vector<int>& ids = snapshot.sweptBodies;
  for (int axis = 0; axis < 3; ++axis) {
    for (const auto& point : broadPhase.Axis(axis)) {
      snapshot.axes[axis].push_back({point.begin, axis, ids[point.index]});
    }
  }
  for (const auto [first, second] : broadPhase.Overlaps()) {
    snapshot.overlaps.push_back({ids[first], ids[second]});
  }
}

void DescribeConnections(Snapshot& snapshot, const Roster<Body>& roster) {
  IslandFinder islands;
  islands.Reset(roster.Size());
  for (int index = 0; index < roster.Size(); ++index) {
    // A roster index fits snapshot.bodies because StateOf filled that list in roster order.
    if (snapshot.bodies[index].state.IsSimulated()) islands.Include(index);
  }

  const auto connect = [&](Pair ids, IslandFinder::List list, int member) {
    const Pair indices{roster.IndexOf(ids.first), roster.IndexOf(ids.second)};
    snapshot.bodies[indices.first].connections.push_back(ids.second);
    snapshot.bodies[indices.second].connections.push_back(ids.first);
    islands.Tie(indices, list, member);
  };
  // Islands keep arbiters by their position in the snapshot's list but constraints by id. That is
  // why the arbiters are looked up again below, while the constraints are copied as they are.
  // Trigger arbiters tie nothing together.
  for (int index = 0; const Arbiter& arbiter : snapshot.arbiters) {
    connect(arbiter.bodies, &Island::arbiters, index++);
  }
  for (const auto& [id, bodies, state] : snapshot.constraints) {
    connect(bodies, &Island::constraints, id);
    snapshot.bodies[roster.IndexOf(bodies.first)].constraints.push_back(id);
    snapshot.bodies[roster.IndexOf(bodies.second)].constraints.push_back(id);
  }

  islands.Form();
  for (const Island& island : islands.Islands()) {
    auto& entry = snapshot.islands.emplace_back();
    for (const int body : island.bodies) entry.bodies.push_back(roster.IdAt(body));
    for (const int at : island.arbiters) entry.arbiters.push_back(snapshot.arbiters[at].bodies);
    entry.constraints = island.constraints;
  }
}

void Require(bool holds, std::string_view problem, int id) {
  if (!holds) throw Error("bad snapshot: {} (id {})", problem, id);
}

/// Puts the entries in the order of their ids, and finds their objects among the `known`.
template <class Object, class Entry>
Roster<Object> RosterOf(std::vector<Entry>& entries, int instanceCount,
                        const Roster<Object>& known) {
  // Sorting puts equal ids side by side, so comparing with the last one taken finds repeats: 4, 2,
  // 4 becomes 2, 4, 4 and fails at the second 4. The entries stay sorted for the caller.
  std::ranges::sort(entries, {}, &Entry::id);
  std::vector<int> ids;
  for (const Entry& entry : entries) {
    Require(ids.empty() || ids.back() != entry.id, "an id is used twice", entry.id);
    Require(entry.id < instanceCount, "an id is beyond the instance count", entry.id);
    ids.push_back(entry.id);
  }
  return known.Subset(ids, instanceCount);
}

void CheckReferences(const Snapshot& snapshot, const WorldClone& clone) {
  const auto body = [&](int id) {
    Require(clone.bodies.IndexOf(id) >= 0, "an unknown body is named", id);
  };
  const auto constraint = [&](int id) {
    Require(clone.constraints.IndexOf(id) >= 0, "an unknown constraint is named", id);
  };
  const auto pair = [&](Pair ids) {
    body(ids.first);
    body(ids.second);
    // Being strict, this also refuses a body paired with itself: 3 and 7 pass, while 7 and 3 or 5
    // and 5 fail.
    Require(ids.first < ids.second, "a pair does not name its lower id first", ids.first);
  };

  for (const auto& entry : snapshot.bodies) {
    std::ranges::for_each(entry.connections, body);
    std::ranges::for_each(entry.constraints, constraint);
  }
  for (const auto* arbiters : {&snapshot.arbiters, &snapshot.triggerArbiters, &snapshot.reported,
                               &snapshot.reportedTriggers}) {
    std::ranges::for_each(*arbiters, pair, &Arbiter::bodies);
  }
  for (const auto& island : snapshot.islands) {
    std::ranges::for_each(island.bodies, body);
    std::ranges::for_each(island.arbiters, pair);
    std::ranges::for_each(island.constraints, constraint);
  }
  std::ranges::for_each(snapshot.sweptBodies, body);
  for (const auto& axis : snapshot.axes) {
    std::ranges::for_each(axis, body, &Snapshot::SweepEntry::body);
  }
  std::ranges::for_each(snapshot.overlaps, pair);
}

std::vector<Arbiter> ArbitersOf(const Snapshot& snapshot) {
  std::vector<Arbiter> arbiters;
  const auto take = [&](const auto& listed, const auto& reported, bool isTrigger) {
    std::vector<Pair> pairs;
    for (const Arbiter& arbiter : reported) pairs.push_back(arbiter.bodies);
    std::ranges::sort(pairs);
    for (Arbiter arbiter : listed) {
      arbiter.isTrigger = isTrigger;
      // Both flags come from the reported list alone, since the arbiter's own members do not carry
      // them. The search needs the pairs sorted, as done above.
      arbiter.isTouching = arbiter.wasReported = std::ranges::binary_search(pairs, arbiter.bodies);
      arbiters.push_back(arbiter);
    }
  };
  take(snapshot.arbiters, snapshot.reported, false);
  take(snapshot.triggerArbiters, snapshot.reportedTriggers, true);

  // Both kinds are sorted together, so a pair listed once as an ordinary arbiter and once as a
  // trigger also ends up side by side and fails.
  std::ranges::sort(arbiters, {}, &Arbiter::bodies);
  const auto twice = std::ranges::adjacent_find(arbiters, {}, &Arbiter::bodies);
  // The arguments of Require are worked out before it runs, so the end must be ruled out first, or
  // twice would be followed past the list.
  if (twice != arbiters.end()) Require(false, "a pair has two arbiters", twice->bodies.first);
  return arbiters;
}

WorldClone CloneOf(Snapshot& snapshot, const Roster<Body>& bodies,
                   const Roster<Constraint>& constraints) {
  // RosterOf sorts the snapshot's own lists, so this has to come before the loops below: they
  // append states in that order, and each state then sits at its object's index in the roster.
  WorldClone clone{snapshot.checksum, RosterOf(snapshot.bodies, snapshot.bodyCount, bodies),
                   RosterOf(snapshot.constraints, snapshot.constraintCount, constraints)};
  CheckReferences(snapshot, clone);

  for (const auto& entry : snapshot.bodies) {
    Require(entry.state.shape.IsValid(), "a body's shape is impossible", entry.id);
    clone.bodyStates.push_back(entry.state);
  }
  for (const auto& [id, ids, state] : snapshot.constraints) {
    const auto constraint = clone.constraints.Find(id);
    // The text can name two bodies that exist but that the constraint does not join. Comparing the
    // objects in order catches this, and also the right two swapped.
    Require(clone.bodies.Find(ids.first) == constraint->Body1() &&
                clone.bodies.Find(ids.second) == constraint->Body2(),
            "a constraint is not between its own bodies", id);
    clone.constraintStates.push_back(state);
    clone.constraintBodies.push_back(ids);
  }
  clone.collisions = {BroadPhaseOf(clone.bodyStates), ArbitersOf(snapshot)};
  clone.contactSettings = snapshot.contactSettings;
  return clone;
}

}  // namespace

std::string Serializer(const WorldClone& clone) {
  Snapshot snapshot = StateOf(clone);
  DescribeConnections(snapshot, clone.bodies);
  DescribeBroadPhase(snapshot, clone);
  return fixed::WriteFields([&](StateFields& fields) { ListFields(fields, snapshot, nullptr); });
}

void Deserializer(WorldClone& clone, std::string_view text, const World& world) {
  if (text.empty()) return;
  Snapshot snapshot = StateOf(clone);
  fixed::ReadFields(text, [&](StateFields& fields) { ListFields(fields, snapshot, &world); });
  // A list that the text left out still has the clone's own ids, which the live world may no
  // longer hold, so those are looked up in the clone's roster. The assignment waits until CloneOf
  // has returned, past whatever may throw.
  clone = CloneOf(snapshot, snapshot.bodiesWereRead ? world.Bodies() : clone.bodies,
                  snapshot.constraintsWereRead ? world.Constraints() : clone.constraints);
}

}  // namespace tamrik::physics3d
