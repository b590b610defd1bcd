/*
 * Keeps one `Type` per native C++ type and answers questions about inheritance, members and
 * enumeration values from it. `Of` makes a bare entry on first request; `Declare` gives it its Lua
 * name and lets `Find` see it, while `AddBase` and `Add` fill in its relations and members.
 * `CastTo` and `Refine` follow those relations up and down to turn an address into that of another
 * part of the same object.
 */
#include "platform/lua/type.h"

#include <algorithm>
#include <map>
#include <typeindex>
#include <unordered_map>

#include <cxxabi.h>

#include "platform/base/text.h"

namespace tamrik::lua {
namespace {

struct Registry {
  // Owns the types. Its entries stay in place as the map grows, so the pointers in the other two
  // maps and in each `Relation` stay valid.
  std::unordered_map<std::type_index, Type> byNativeType;
  std::unordered_map<const std::type_info*, const Type*> byAddress;  // Spares hashing the name.
  std::map<std::string, const Type*, std::less<>> byName;
};

// Never destroyed: a Lua state that closes as the process ends still needs its types.
Registry& TheRegistry() {
  static auto& registry = *new Registry;
  return registry;
}

std::string NativeName(const std::type_info& native) {
  // Demangling gives null on failure, and the raw name then serves.
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(native.name(), nullptr, nullptr, nullptr), std::free);
  return name ? name.get() : native.name();
}

/// The names in "(a, b)"; none in "()".
std::vector<std::string> ParameterNames(std::string_view list) {
  std::vector<std::string> names;
  const std::string_view inside = Trim(list.substr(1, list.size() - 2));
  if (inside.empty()) return names;
  for (const std::string& part : Split(inside, ',')) names.emplace_back(Trim(part));
  return names;
}

}  // namespace

std::string Member::FullName() const {
  return role == Role::Constructor ? owner->name : owner->name + "." + name;
}

Type& Type::Of(const std::type_info& native) {
  const auto [entry, isNew] = TheRegistry().byNativeType.try_emplace(native);
  if (isNew) {
    entry->second.name = NativeName(native);
    // The new entry is already counted: the first type gets 0, the third 2.
    entry->second.index = TheRegistry().byNativeType.size() - 1;
  }
  return entry->second;
}

const Type* Type::Find(std::string_view name) {
  const auto found = TheRegistry().byName.find(name);
  return found == TheRegistry().byName.end() ? nullptr : found->second;
}

std::vector<const Type*> Type::AllDeclared() {
  std::vector<const Type*> types;
  for (const auto& entry : TheRegistry().byName) types.push_back(entry.second);
  return types;
}

void Type::Declare(std::string fullName) {
  if (isDeclared || Find(fullName)) throw Error("{} is declared twice", fullName);
  name = std::move(fullName);
  isDeclared = true;
  TheRegistry().byName[name] = this;
}

void Type::AddBase(Type& base, void* (*up)(void*), void* (*down)(void*)) {
  bases.push_back({&base, up, down});
  base.derived.push_back({this, up, down});
}

Member& Type::Add(Member::Role role, std::string_view signature, Overload overload) {
  const size_t open = signature.find('(');
  const std::string_view memberName = signature.substr(0, open);
  if (open != signature.npos) {
    overload.parameterNames = ParameterNames(signature.substr(open));
    // A method's `parameters` include its instance: "Load(url, callback)" needs 3 of them for a
    // method, 2 for a function.
    const size_t arity = overload.parameters.size() - (role == Member::Role::Method ? 1 : 0);
    if (overload.parameterNames.size() != arity) {
      throw Error("{}.{} names {} parameters, and its function takes {}", name, memberName,
                  overload.parameterNames.size(), arity);
    }
  }
  const auto found = std::ranges::find_if(members, [&](const Member& member) {
    return member.name == memberName && member.role == role;
  });
  // The same name and role again adds an overload. `members` is a deque, so references returned
  // earlier survive the addition.
  Member& member = found != members.end()
                       ? *found
                       : members.emplace_back(Member{this, std::string(memberName), role});
  member.overloads.push_back(std::move(overload));
  return member;
}

std::string_view Type::ShortName() const {
  // Without a separator, `npos + 1` wraps to 0 and the whole name is returned.
  return std::string_view(name).substr(name.find_last_of(".:") + 1);
}

bool Type::IsA(const Type& other) const {
  return this == &other ||
         std::ranges::any_of(bases, [&](const Relation& base) { return base.other->IsA(other); });
}

void* Type::CastTo(const Type& base, void* instance) const {
  if (this == &base) return instance;
  for (const Relation& step : bases) {
    if (void* part = step.other->CastTo(base, step.up(instance))) return part;
  }
  return nullptr;
}

[[gnu::hot]] Type::Instance Type::Refine(void* instance) const {
  if (derived.empty() || !identify) return {this, instance};

  const auto [native, whole] = identify(instance);
  // A reference into the cache, so that the assignment below fills it. Undeclared types are cached
  // too; as `isDeclared` is read each time, a later declaration still takes effect.
  const Type*& exact = TheRegistry().byAddress[native];
  if (!exact) exact = &Of(*native);
  if (exact->isDeclared) return {exact, whole};

  // The dynamic type is undeclared, so step down to the first derived type that the instance
  // proves to be, and refine again from there.
  for (const Relation& step : derived) {
    if (void* part = step.down(instance)) return step.other->Refine(part);
  }
  return {this, instance};
}

void Type::ForEachMember(void* instance,
                         const std::function<void(const Member&, void*)>& visit) const {
  // A null instance stays null for the bases, so members can be listed without an object. A base
  // reached by two paths is visited twice.
  for (const Relation& base : bases)
    base.other->ForEachMember(instance ? base.up(instance) : nullptr, visit);
  for (const Member& member : members) visit(member, instance);
}

bool Type::Admits(int64_t number) const {
  if (enumerators.empty()) return true;
  int64_t allFlags = 0;
  for (const auto& [enumeratorName, value] : enumerators) {
    if (value == number) return true;
    allFlags |= value;
  }
  // With flags 1, 2 and 4, `allFlags` is 7: 5 passes, 8 does not, and 0 passes even if no
  // enumerator has it.
  return isFlags && (number & ~allFlags) == 0;
}

}  // namespace tamrik::lua
