#pragma once

#include "platform/fixed/state/value_fields.h"
#include "platform/physics3d/snapshot/snapshot.h"

namespace tamrik::physics3d {

// The names and the order of these members are shared with peers and servers. Those that the engine
// needs only within a step are written with their empty value.

using fixed::StateFields;

void ListFields(StateFields& fields, Snapshot::BodyEntry& body);
void ListFields(StateFields& fields, Snapshot::ConstraintEntry& constraint);

/// Each contact repeats what it shares with the others of its arbiter.
void ListFields(StateFields& fields, Contact& contact, Arbiter& arbiter, ContactSettings& settings);

/// As "body1" and "body2".
void ListFields(StateFields& fields, Pair& bodies);

}  // namespace tamrik::physics3d
