#pragma once

#include <optional>
#include <string>

#include "platform/physics2d/world_state.h"

namespace tamrik::physics2d {

/// Names a contact or a joint as an entry of one body's list.
template <class Key>
struct EdgeKey {
  bool operator==(const EdgeKey&) const = default;

  Key relation;
  int body = none;
};

/// An entry of a body's list of contacts or of joints.
template <class Key>
struct EdgeRecord {
  bool operator==(const EdgeRecord&) const = default;

  Key relation;
  int otherBody = none;
  EdgeKey<Key> key;
  std::optional<EdgeKey<Key>> next, previous;
};

/// For body A and for body B; the world has none.
template <class Key>
using EdgeRecords = std::array<std::optional<EdgeRecord<Key>>, 2>;

struct BodyRecord {
  Body body;
  std::vector<std::shared_ptr<const Shape>> shapes{};
  std::optional<EdgeKey<ProxyPair>> firstContact{};
  std::optional<EdgeKey<JointKey>> firstJoint{};
  /// Whether the text that was read had those two.
  bool listsWereRead = false;
};

struct ContactRecord {
  Contact contact;
  int fixtureIdA = none;
  int fixtureIdB = none;
  /// The shape types of its sides: 4 times that of A plus that of B.
  int type = 0;
  EdgeRecords<ProxyPair> edges;
};

struct JointRecord {
  Joint joint;
  EdgeRecords<JointKey> edges{};
  bool edgesWereRead = false;
};

/// A world's state as a snapshot tells it: by ids where the world has indexes, and with each body's
/// lists spelled out. Nothing in one that was read can be trusted.
struct WorldRecord {
  explicit WorldRecord(const WorldState& state);

  static BodyRecord RecordOf(const Body& body, const WorldState& state);

  /// A state that is safe to step, or else an error. The bodies must exist in `live`, which
  /// supplies their fixtures' ids and surfaces.
  WorldState ToState(const WorldState& live);

  int bodyCounter;
  int fixtureCounter;
  bool hasNewFixture;
  std::vector<BodyRecord> bodies;
  std::vector<ContactRecord> contacts;
  std::vector<JointRecord> joints;
  BroadPhase broadPhase;

  /// Whether the text that was read had these members.
  bool contactsWereRead = false;
  bool jointsWereRead = false;

 private:
  void LoadBodies(WorldState& state, const WorldState& live);
  void LoadContacts(WorldState& state);
  void LoadJoints(WorldState& state);
  void CheckLists(const WorldState& state) const;
};

}  // namespace tamrik::physics2d
