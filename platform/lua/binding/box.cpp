#include "platform/lua/binding/box.h"

#include <array>
#include <cstring>
#include <span>
#include <utility>

#include <lauxlib.h>

#include "platform/lua/binding/classes.h"
#include "platform/lua/binding/link.h"

namespace tamrik::lua {
namespace {

/// With what a look-up in the table of instances left on top: keeps it and gives true if it is the
/// box of the instance at `address`, else pops it and gives false.
bool KeepIfItsBox(lua_State* state, const void* address) {
  const Box* known = ToBox(state, -1);
  if (known && known->instance == address) return true;
  lua_pop(state, 1);
  return false;
}

}  // namespace

/// The places of the boxes of `Boxed` instances, in each type's table of instances.
struct BoxPlaces {
  /// Whether the instance keeps its place for this state. The first state to box it does; any other
  /// finds its box by its address, as for every other type.
  static bool Serves(lua_State* state, const Boxed& boxed) {
    return !boxed._boxLink || boxed._boxLink == &Link::Of(state);
  }

  /// Whether no state has given the instance a place yet.
  static bool IsPlaceless(const Boxed& boxed) { return !boxed._boxPlace; }

  /// With the table on top, pushes the box of the instance and gives true, or gives false.
  static bool PushKnown(lua_State* state, const Boxed& boxed, const void* address) {
    if (!boxed._boxPlace) return false;
    lua_rawgeti(state, -1, boxed._boxPlace);
    return KeepIfItsBox(state, address);
  }

  /// A place of the type's that no box holds, now the instance's.
  static int Take(lua_State* state, const Type& type, Boxed& boxed) {
    Link& link = Link::Of(state);
    auto& tables = link.types[type.index];
    int place;
    if (tables.freePlaces.empty()) {
      place = ++tables.places;
    } else {
      place = tables.freePlaces.back();
      tables.freePlaces.pop_back();
    }
    boxed._boxLink = &link;
    boxed._boxPlace = place;
    return place;
  }

  /// The collected box's place may be taken again: the table of instances let go of the box before
  /// its finaliser ran, and an instance that still names the place finds another box or none there.
  static void Give(lua_State* state, const Type& type, int place) {
    Link::Of(state).types[type.index].freePlaces.push_back(place);
  }
};

/// The shares of a few dozen boxes, and the one finaliser that lets go of them. Each box holds its
/// group as its user value, so the group is collected only with the last of its boxes, or as the
/// state closes.
struct ShareGroup {
  static constexpr int capacity = 64;

  std::array<GroupedShare, capacity> shares;
  int used = 0;
};

namespace {

bool IsInline(const Box& box) { return box.instance == &box + 1; }

void* PartOf(const Box* box, const Type& type) {
  if (!box || !box->instance) return nullptr;
  return box->type == &type ? box->instance : box->type->CastTo(type, box->instance);
}

/// With the table of instances on top, pushes the box of the instance at `address` and gives true,
/// or gives false.
bool PushKnown(lua_State* state, const void* address) {
  lua_rawgetp(state, -1, address);
  return KeepIfItsBox(state, address);
}

/// Pops the box on top into the type's table of instances at `table`: at the instance's place if it
/// takes one in this state, or else under its address.
void Place(lua_State* state, int table, SharedBox& box, Boxed* boxed) {
  if (boxed) {
    box.Place() = BoxPlaces::Take(state, *box.type, *boxed);
    lua_rawseti(state, table, box.Place());
  } else {
    lua_rawsetp(state, table, box.instance);
  }
}

bool StandsIn(Stack stack, int index, const Type& type) {
  return type.fromNumber && stack.KindAt(index) == Kind::Number;
}

/// Puts the value in the number's place, where it lives as long as an argument would.
void* ConvertNumber(Stack stack, int index, const Type& type) {
  const int place = lua_absindex(stack.Raw(), index);
  stack.Reserve(3);
  void* storage = stack.PushInline(type);
  try {
    type.fromNumber(storage, stack.GetNumber(place));
  } catch (const Error& refusal) {
    throw Mismatch(index, refusal.what());
  }
  lua_replace(stack.Raw(), place);
  return storage;
}

int ReleaseGroup(lua_State* state) {
  auto* group = static_cast<ShareGroup*>(lua_touserdata(state, 1));
  Link& link = Link::Of(state);
  // Only as the state closes is the group that takes new shares collected.
  if (link.shareGroup == group) link.shareGroup = nullptr, link.shareGroupReference = 0;
  for (GroupedShare& share : std::span(group->shares.data(), group->used)) {
    if (share.place) BoxPlaces::Give(state, *share.type, share.place);
    // As the state closes, the finalisers run whether or not anything still reaches their
    // objects, and one that runs after this may yet read a box of the group: its instance lives
    // until the state has closed.
    if (!link.usable) {
      try {
        link.sharesAfterClose.push_back(std::move(share.owner));
      } catch (const std::bad_alloc&) {
        // With no room to keep it, it goes with the group.
      }
    }
  }
  group->~ShareGroup();
  return 0;
}

/// A place in the group that takes new shares, now holding `owner`, with that group on top.
[[gnu::hot]] GroupedShare& TakeGroupedShare(lua_State* state, const Type& type,
                                            std::shared_ptr<void> owner) {
  Link& link = Link::Of(state);
  ShareGroup* group = link.shareGroup;
  if (group && group->used < ShareGroup::capacity) {
    lua_rawgeti(state, LUA_REGISTRYINDEX, link.shareGroupReference);
  } else {
    group = new (lua_newuserdatauv(state, sizeof(ShareGroup), 0)) ShareGroup;
    if (luaL_newmetatable(state, "tamrik.shares")) {
      lua_pushcfunction(state, ReleaseGroup);
      lua_setfield(state, -2, "__gc");
    }
    lua_setmetatable(state, -2);
    lua_pushvalue(state, -1);
    const int reference = luaL_ref(state, LUA_REGISTRYINDEX);
    if (link.shareGroup) luaL_unref(state, LUA_REGISTRYINDEX, link.shareGroupReference);
    link.shareGroup = group;
    link.shareGroupReference = reference;
  }
  GroupedShare& share = group->shares[group->used++];
  share = {std::move(owner), &type, 0};
  return share;
}

}  // namespace

[[gnu::hot]] int CollectBox(lua_State* state) {
  Box* box = ToBox(state, 1);
  if (!box || !box->instance || IsInline(*box)) return 0;
  auto* shared = static_cast<SharedBox*>(box);
  if (shared->place) BoxPlaces::Give(state, *box->type, std::exchange(shared->place, 0));
  box->instance = nullptr;
  box->object = nullptr;
  shared->owner.reset();
  return 0;
}

bool Stack::IsInstance(int index, const Type& type) const {
  return PartOf(ToBox(_state, index), type) || StandsIn(*this, index, type);
}

void* Stack::GetInstance(int index, const Type& type) const {
  const Box* box = ToBox(_state, index);
  void* instance = PartOf(box, type);
  if (!instance && StandsIn(*this, index, type)) return ConvertNumber(*this, index, type);
  if (!instance) Expected(index, type.name);
  if (box->object && box->object->IsDestroyed() && !type.usableWhenDestroyed) {
    throw Mismatch(index, fmt::format("the {} has been destroyed", box->type->name));
  }
  return instance;
}

std::shared_ptr<void> Stack::GetShared(int index, const Type& type) const {
  const Box* box = ToBox(_state, index);
  void* instance = PartOf(box, type);
  if (!instance) Expected(index, type.name);
  if (!IsInline(*box)) {
    auto& shared = *const_cast<SharedBox*>(static_cast<const SharedBox*>(box));
    // A box made without a place takes it before its instance has a share outside Lua.
    Boxed* boxed = box->type->toBoxed ? box->type->toBoxed(box->instance) : nullptr;
    if (!shared.Place() && boxed && BoxPlaces::IsPlaceless(*boxed)) {
      const int at = lua_absindex(_state, index);
      PushInstances(_state, *box->type);
      lua_pushvalue(_state, at);
      Place(_state, -2, shared, boxed);
      lua_pop(_state, 1);
    }
    return {shared.Owner(), instance};
  }

  const std::shared_ptr<void> copy(::operator new(box->type->inlineSize),
                                   [](void* bytes) { ::operator delete(bytes); });
  std::memcpy(copy.get(), box->instance, box->type->inlineSize);
  return {copy, box->type->CastTo(type, copy.get())};
}

[[gnu::hot]] void Stack::PushShared(std::shared_ptr<void> instance, const Type& staticType) {
  if (!instance) return PushNil();
  const auto [type, address] = staticType.Refine(instance.get());
  if (type->inlineSize) {
    std::memcpy(PushInline(*type), address, type->inlineSize);
    return;
  }

  Boxed* boxed = type->toBoxed ? type->toBoxed(address) : nullptr;
  if (boxed && !BoxPlaces::Serves(_state, *boxed)) boxed = nullptr;
  // An instance that has no place and no other share, as a new event has, cannot have a box yet,
  // and only a share taken out of the box made now can bring it back: that box takes its place
  // then, so until then it stays out of the table of instances. Its share goes to a group.
  if (boxed && BoxPlaces::IsPlaceless(*boxed) && instance.use_count() == 1) {
    GroupedShare& share = TakeGroupedShare(_state, *type, std::move(instance));
    PushGroupedMetatable(_state, *type);
    Object* object = type->toObject ? type->toObject(address) : nullptr;
    auto* box = new (lua_newuserdatauv(_state, sizeof(SharedBox), 1))
        SharedBox{{&Box::mark, type, address, object}, nullptr};
    box->grouped = &share;
    lua_insert(_state, -3);
    lua_setmetatable(_state, -3);
    lua_setiuservalue(_state, -2, 1);
    return;
  }

  PushInstances(_state, *type);
  if (boxed ? BoxPlaces::PushKnown(_state, *boxed, address) : PushKnown(_state, address)) {
    return lua_remove(_state, -2);
  }
  PushMetatable(_state, *type);
  Object* object = type->toObject ? type->toObject(address) : nullptr;
  auto* box = new (lua_newuserdatauv(_state, sizeof(SharedBox), 0))
      SharedBox{{&Box::mark, type, address, object}, std::move(instance)};
  lua_insert(_state, -2);
  lua_setmetatable(_state, -2);
  lua_pushvalue(_state, -1);
  Place(_state, -3, *box, boxed);
  lua_remove(_state, -2);
}

void* Stack::PushInline(const Type& type) {
  auto* box = static_cast<Box*>(lua_newuserdatauv(_state, sizeof(Box) + type.inlineSize, 0));
  new (box) Box{&Box::mark, &type, box + 1, nullptr};
  PushMetatable(_state, type);
  lua_setmetatable(_state, -2);
  return box->instance;
}

void Stack::PushPart(void* part, const Type& type, bool isStatic) {
  const Box* whole = isStatic ? nullptr : ToBox(_state, 1);
  const bool isShared = whole && !IsInline(*whole);
  if (whole && !isShared && !type.inlineSize) throw Error("{} is not a value type", type.name);
  PushShared({isShared ? static_cast<const SharedBox*>(whole)->Owner() : nullptr, part}, type);
}

}  // namespace tamrik::lua
