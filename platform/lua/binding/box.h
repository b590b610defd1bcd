#pragma once

#include <memory>

#include <lua.h>

#include "platform/lua/type.h"

namespace tamrik::lua {

/// The head of every userdata that stands for a native instance. A value type's bytes follow it.
struct Box {
  /// Tells ours from other userdata; a script can neither make nor change one of these.
  static constexpr char mark = 0;

  const char* marker;
  const Type* type;
  void* instance;  ///< Null once collected.
  Object* object;  ///< Null unless the instance is an engine object.
};

/// The share of a box that its group keeps: see `SharedBox::grouped`.
struct GroupedShare {
  std::shared_ptr<void> owner;
  const Type* type = nullptr;
  int place = 0;
};

struct SharedBox : Box {
  std::shared_ptr<void> owner;  ///< Empty if `grouped`.
  int place = 0;                ///< Among the instances of its type, if that is `Boxed`.
  int methodLookups = 0;        ///< Until the instance gets a table of its own methods.
  /// Where the share and the place are kept for a box that has no finaliser of its own: the new
  /// instances of a `Boxed` type, handed to scripts in great numbers, give their shares to a group
  /// of a few dozen, which the box holds as its user value. The group's finaliser lets go of them
  /// all once every one of its boxes is collected, so that each box is freed at its first
  /// collection, rather than kept one more for a finaliser call of its own.
  GroupedShare* grouped = nullptr;

  const std::shared_ptr<void>& Owner() const { return grouped ? grouped->owner : owner; }
  int& Place() { return grouped ? grouped->place : place; }
};

/// Every full userdata of the state is at least as large as a pointer, so the marker can be read.
inline Box* ToBox(lua_State* state, int index) {
  if (lua_type(state, index) != LUA_TUSERDATA) return nullptr;
  auto* box = static_cast<Box*>(lua_touserdata(state, index));
  return box->marker == &Box::mark ? box : nullptr;
}

/// The instance at `index` if it is one of exactly `type`, or of a class whose first base is
/// `type`, and not destroyed, else null: the case of nearly every call, which
/// `Stack::GetInstance` answers in full.
[[gnu::hot]] inline void* LiveInstanceOf(lua_State* state, int index, const Type& type) {
  const Box* box = ToBox(state, index);
  if (!box || !box->instance || (box->object && box->object->IsDestroyed())) return nullptr;
  if (box->type == &type) return box->instance;
  const std::vector<Type::Relation>& bases = box->type->bases;
  return !bases.empty() && bases.front().other == &type ? bases.front().up(box->instance) : nullptr;
}

/// The `__gc` of shared instances.
int CollectBox(lua_State* state);

}  // namespace tamrik::lua
