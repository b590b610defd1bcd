#pragma once

#include "platform/fixed/state/value_fields.h"
#include "platform/physics2d/world_state.h"

// The JSON form of each piece of state, in both directions. Peers and stored records rely on the
// members' names and order. What is only scratch within a step is listed with its empty value.
namespace tamrik::physics2d {

using fixed::StateFields;

void ListFields(StateFields& fields, Bounds& bounds);
void ListFields(StateFields& fields, Rotation& rotation);
void ListFields(StateFields& fields, Transform& transform);
void ListFields(StateFields& fields, Sweep& sweep);
void ListFields(StateFields& fields, MassData& massData);
void ListFields(StateFields& fields, Shape& shape);

void ListFields(StateFields& fields, Features& features);
void ListFields(StateFields& fields, ManifoldPoint& point);
void ListFields(StateFields& fields, Manifold& manifold);
void ListFields(StateFields& fields, ProxyPair& pair);

void ListFields(StateFields& fields, JointKey& key);
/// All but the base part.
void ListFields(StateFields& fields, Joint::Kind& kind);

/// A count that must be that of what it counts.
inline void ListCount(StateFields& fields, std::string_view name, size_t count) {
  int64_t listed = int64_t(count);
  fields.Ranged(name, listed, listed, listed);
}

/// Which of the alternatives `variant` holds. Reading another one starts it afresh.
template <class... Kinds>
void ListKind(StateFields& fields, std::string_view name, std::variant<Kinds...>& variant) {
  int kind = int(variant.index());
  fields.Ranged(name, kind, 0, sizeof...(Kinds) - 1);
  if (kind != int(variant.index())) variant = std::array{std::variant<Kinds...>(Kinds())...}[kind];
}

}  // namespace tamrik::physics2d
