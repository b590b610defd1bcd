/*
 * Threads the contacts or joints of a world state through one array as doubly linked lists, two
 * edges to a relation. Linking starts with a reset, so one object holds either contacts or joints,
 * whichever came last.
 */
#include "platform/physics2d/edge_lists.h"

namespace tamrik::physics2d {

void EdgeLists::LinkContacts(const WorldState& state) {
  Reset(state.bodies.size(), state.contacts.size());
  // Backwards, since an edge goes to the front of its list: relations 0 and 1 of one body are then
  // met in that order.
  for (int i = int(state.contacts.size()) - 1; i >= 0; --i) {
    Prepend(i, state.contacts[i].a.body, state.contacts[i].b.body);
  }
}

void EdgeLists::LinkJoints(const WorldState& state) {
  Reset(state.bodies.size(), state.joints.size());
  for (int i = int(state.joints.size()) - 1; i >= 0; --i) {
    Prepend(i, state.IndexOfBody(state.joints[i].bodyA), state.IndexOfBody(state.joints[i].bodyB));
  }
}

void EdgeLists::Reset(size_t bodyCount, size_t relationCount) {
  _firsts.assign(bodyCount, none);
  // Old edges may keep stale links here. The link loops overwrite both edges of each relation,
  // whether or not they have an owner.
  _edges.resize(2 * relationCount);
}

void EdgeLists::Prepend(int relation, int bodyA, int bodyB) {
  const auto prepend = [&](int edge, int owner, int other) {
    _edges[edge] = {owner, other};
    if (owner == none) return;
    const int next = _edges[edge].next = _firsts[owner];
    if (next != none) _edges[next].previous = edge;
    _firsts[owner] = edge;
  };
  prepend(2 * relation, bodyA, bodyB);
  prepend(2 * relation + 1, bodyB, bodyA);
}

}  // namespace tamrik::physics2d
