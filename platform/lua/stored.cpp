/*
 * Fills instances of declared types from JSON and copies their stored members for instantiation.
 * `Loader` matches JSON to members and calls each member's `load`, which may come back to the
 * loader for nested values, while every level adds its place to an error on the way out. `Copier`
 * works in two steps: the copies of engine objects are registered with `AddCopy`, then
 * `CopyMembers` copies the members and `Remap` redirects references. An object registered too late
 * is still referred to as the original.
 */
#include "platform/lua/stored.h"

#include "platform/base/json.h"

namespace tamrik::lua {
namespace {

struct StoredMember {
  const Member* member;
  void* instance;
};

std::vector<StoredMember> StoredMembers(void* instance, const Type& type) {
  std::vector<StoredMember> members;
  type.ForEachMember(instance, [&](const Member& member, void* part) {
    if (member.load) members.push_back({&member, part});
  });
  return members;
}

void Expect(bool suits, std::string_view what, const Json& json) {
  if (!suits) throw Error("{} expected, got {}", what, json.type_name());
}

template <class Load>
void Within(std::string_view place, Load load) {
  // Nested calls build a path from the inside out: a bad third element of `points` fails as "[2]:
  // number expected, got string" and leaves here as "points: [2]: number expected, got string".
  try {
    load();
  } catch (const Error& failure) {
    // A setter may have named its member already.
    const std::string_view message = failure.what();
    if (message.starts_with(place) && message.substr(place.size()).starts_with(": ")) throw;
    throw Error("{}: {}", place, message);
  }
}

}  // namespace

void Loader::LoadMembers(void* instance, const Type& type, const Json& json) {
  // A type's own parser goes first, and the general forms apply only if it declines by returning
  // false.
  if (type.parse && type.parse(instance, json, *this)) return;

  const std::vector<StoredMember> members = StoredMembers(instance, type);
  const auto load = [&](const StoredMember& stored, const Json& value) {
    Within(stored.member->name,
           [&] { stored.member->load(*stored.member, stored.instance, value, *this); });
  };

  // A shorter list leaves the remaining members as they were. A longer one falls through to the
  // check for an object and fails there.
  if (json.is_array() && json.size() <= members.size()) {
    for (size_t i = 0; i < json.size(); ++i) load(members[i], json[i]);
    return;
  }
  Expect(json.is_object(), type.name, json);
  for (const auto& [name, value] : json.get_ref<const Json::object_t&>()) {
    const auto found = std::find_if(
        members.rbegin(), members.rend(),
        [&name = name](const StoredMember& stored) { return stored.member->name == name; });
    const bool namesClass =
        name == "type" && value.is_string() && Type::Find(value.get_ref<const std::string&>());
    if (namesClass) continue;
    if (found == members.rend()) throw Error("{} has no stored member '{}'", type.name, name);
    load(*found, value);
  }
}

std::shared_ptr<void> Loader::LoadShared(const Type& type, const Json& json) {
  if (json.is_null()) return nullptr;

  if (json.is_string() && type.toObject) {
    // Text is a reference only for engine objects. For other types it goes on to `LoadMembers`,
    // where the type's parser may take it.
    const std::shared_ptr<Object> object = Resolve(ReadText(json), type);
    const auto [foundType, address] = Identify(*object);
    void* part = foundType->CastTo(type, address);
    if (!part) throw Error("{} is a {}, not a {}", ReadText(json), foundType->name, type.name);
    // Shares ownership of the whole object while pointing at the part that `type` describes.
    return {object, part};
  }

  const Type* actual = &type;
  if (json.is_object() && json.contains("type") && json["type"].is_string()) {
    // A name that is not a declared type is ignored here, and `LoadMembers` then treats "type" as
    // an ordinary member.
    if (const Type* named = Type::Find(ReadText(json["type"]))) actual = named;
  }
  if (!actual->IsA(type)) throw Error("{} is not a {}", actual->name, type.name);
  if (!actual->create) throw Error("a {} cannot be written in place", actual->name);
  const std::shared_ptr<void> instance = actual->create();
  LoadMembers(instance.get(), *actual, json);
  // Members are loaded at the address of the actual type; only the result is adjusted to the
  // requested one.
  return {instance, actual->CastTo(type, instance.get())};
}

bool Loader::IsNull(const Json& json) { return json.is_null(); }

bool Loader::ReadBoolean(const Json& json) {
  Expect(json.is_boolean(), "boolean", json);
  return json.get<bool>();
}

int64_t Loader::ReadInteger(const Json& json, int64_t lowest, int64_t highest) {
  Expect(json.is_number_integer(), "integer", json);
  const auto number = json.get<int64_t>();
  // An unsigned number above the `int64_t` range turns negative when converted:
  // 18446744073709551615 becomes -1, which could pass the range test alone.
  if (number < lowest || number > highest || (json.is_number_unsigned() && number < 0)) {
    throw Error("{} is not between {} and {}", json.dump(), lowest, highest);
  }
  return number;
}

double Loader::ReadNumber(const Json& json) {
  Expect(json.is_number(), "number", json);
  return json.get<double>();
}

std::string Loader::ReadText(const Json& json) {
  Expect(json.is_string(), "string", json);
  return json.get<std::string>();
}

int64_t Loader::ReadEnumerator(const Json& json, const Type& enumeration) {
  // An unknown name and a number that is not admitted both reach the error at the end. Anything
  // that is neither text nor an integer fails in `ReadInteger`.
  if (json.is_string()) {
    for (const auto& [name, value] : enumeration.enumerators) {
      if (json == name) return value;
    }
  } else if (const int64_t number = ReadInteger(json, INT32_MIN, INT32_MAX);
             enumeration.Admits(number)) {
    return number;
  }
  throw Error("{} is not a value of {}", WriteJson(json), enumeration.name);
}

void Loader::ForEachElement(const Json& json, const std::function<void(const Json&)>& visit) {
  Expect(json.is_array(), "list", json);
  for (size_t i = 0; i < json.size(); ++i) Within(fmt::format("[{}]", i), [&] { visit(json[i]); });
}

void Loader::ForEachMember(const Json& json,
                           const std::function<void(const std::string&, const Json&)>& visit) {
  Expect(json.is_object(), "object", json);
  for (const auto& entry : json.get_ref<const Json::object_t&>()) {
    Within(entry.first, [&] { visit(entry.first, entry.second); });
  }
}

void Copier::AddCopy(const Object& original, std::shared_ptr<Object> copy) {
  // The key is a bare address that keeps nothing alive, so the original has to outlive the
  // copier's use.
  _copies[&original] = std::move(copy);
}

void Copier::CopyMembers(void* to, void* from, const Type& type) {
  // `up` turns both addresses into those of the base part. `to` and `from` may be the same
  // instance, as when `Stored` mends a value in place.
  for (const Type::Relation& base : type.bases)
    CopyMembers(base.up(to), base.up(from), *base.other);
  for (const Member& member : type.members) {
    if (member.copy) member.copy(member, to, from, *this);
  }
}

std::shared_ptr<void> Copier::Remap(const std::shared_ptr<void>& instance, const Type& type) {
  if (!instance) return nullptr;
  const auto [actual, address] = type.Refine(instance.get());

  if (actual->toObject) {
    const auto copy = _copies.find(actual->toObject(address));
    // An object outside the copied set stays shared with the original.
    if (copy == _copies.end()) return instance;
    return {copy->second, actual->CastTo(type, Identify(*copy->second).address)};
  }

  if (!actual->create || StoredMembers(address, *actual).empty()) return instance;
  // Entered before it is filled, since a record may lead back to itself.
  const auto [entry, isNew] = _records.try_emplace(address);
  if (isNew) entry->second = actual->create();
  // Held in a local because `CopyMembers` may add records, and a rehash would invalidate `entry`.
  const std::shared_ptr<void> copy = entry->second;
  if (isNew) CopyMembers(copy.get(), address, *actual);
  return {copy, actual->CastTo(type, copy.get())};
}

}  // namespace tamrik::lua
