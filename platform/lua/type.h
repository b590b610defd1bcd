#pragma once

#include <deque>
#include <memory>
#include <span>
#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/base/json_fwd.h"
#include "platform/base/object.h"
#include "platform/lua/boxed.h"
#include "platform/lua/stack.h"

namespace tamrik::lua {

class Copier;
class Loader;

/// A function, member pointer or small lambda, with its type forgotten.
struct Callable {
  template <class Function>
  static Callable Of(Function function) {
    static_assert(std::is_trivially_copyable_v<Function> && sizeof(Function) <= sizeof(bytes),
                  "a bound lambda may capture only a few plain values");
    Callable callable;
    new (callable.bytes) Function(function);
    return callable;
  }

  template <class Function>
  const Function& As() const {
    return *std::launder(reinterpret_cast<const Function*>(bytes));
  }

  alignas(8) unsigned char bytes[32] = {};
};

struct Parameter {
  bool (*accepts)(Stack, int index);
  std::string (*typeName)();
  bool takesRest;
};

/// One way to call a member. A method's first parameter is its instance.
struct Overload {
  using Default = std::variant<bool, int64_t, double, std::string>;

  int (*invoke)(Stack, const Callable&) = nullptr;
  Callable callable;
  std::span<const Parameter> parameters{};
  std::string (*resultName)() = nullptr;
  std::vector<std::string> parameterNames{};  ///< Without the instance's.
  std::string description{};                  ///< For the reference; empty where the name says all.
  std::vector<Default> defaults{};            ///< Of the last parameters.
  /// `invoke` as a function that Lua calls, with the member as its upvalue: the way to a member
  /// that has only this overload and no defaults. Null where there is none.
  int (*direct)(lua_State*) = nullptr;
};

struct Member {
  enum class Role { Method, Function, Constructor, Operator, Property, StaticProperty };

  bool IsProperty() const { return role == Role::Property || role == Role::StaticProperty; }
  std::string FullName() const;

  const Type* owner;
  std::string name;
  Role role;
  std::vector<Overload> overloads{};  ///< Of a property: its getter, then its setter if it has one.

  /// Set for a stored member: one that JSON fills and instantiation copies.
  void (*load)(const Member&, void* instance, const Json&, Loader&) = nullptr;
  void (*copy)(const Member&, void* to, void* from, Copier&) = nullptr;
};

/// What `Declare` has said of a class or enumeration. Types live as long as the process.
class Type {
 public:
  /// A step from a type to one of its bases, or back. `down` gives null for an instance of
  /// something else, and is itself null where the base is not polymorphic.
  struct Relation {
    const Type* other;
    void* (*up)(void*);
    void* (*down)(void*);
  };

  struct Instance {
    const Type* type;
    void* address;
  };

  static Type& Of(const std::type_info& native);
  /// Null unless a type is declared under that full name.
  static const Type* Find(std::string_view name);
  /// In the order of their names.
  static std::vector<const Type*> AllDeclared();

  void Declare(std::string fullName);
  void AddBase(Type& base, void* (*up)(void*), void* (*down)(void*));
  /// `signature` is the name, optionally with those of the parameters: "Load(url, callback)".
  Member& Add(Member::Role role, std::string_view signature, Overload overload);

  /// The name without its namespace.
  std::string_view ShortName() const;
  bool IsA(const Type& other) const;
  /// The part of `instance` that is a `base`, or null if this type is not one.
  void* CastTo(const Type& base, void* instance) const;
  /// The most derived declared type that `instance` has, and its address as that.
  Instance Refine(void* instance) const;

  /// Visits the members of the bases and then the type's own, each with its part of `instance`.
  void ForEachMember(void* instance, const std::function<void(const Member&, void*)>& visit) const;

  /// Whether `number` is a value of this enumeration.
  bool Admits(int64_t number) const;

  std::string name;         ///< With its namespace: "Engine.Transform".
  std::string description;  ///< For the reference.
  size_t index = 0;
  bool isDeclared = false;
  bool usableWhenDestroyed = false;
  bool isValue = false;   ///< Crosses by copy: each Lua value holds an instance of its own.
  size_t inlineSize = 0;  ///< Not 0 for a small plain value type, which lives in its Lua value.

  std::vector<Relation> bases;
  std::vector<Relation> derived;
  std::deque<Member> members;

  bool isEnumeration = false;
  bool isFlags = false;
  std::vector<std::pair<std::string, int64_t>> enumerators;

  std::shared_ptr<void> (*create)() = nullptr;  ///< Null without a default constructor.
  Object* (*toObject)(void*) = nullptr;         ///< Null unless it is an engine object.
  Boxed* (*toBoxed)(void*) = nullptr;           ///< Null unless instances keep their box's place.
  /// The dynamic type and whole address of an instance; null unless it is polymorphic.
  std::pair<const std::type_info*, void*> (*identify)(void*) = nullptr;
  /// Constructs a value from a Lua number; null unless numbers stand in for this type.
  void (*fromNumber)(void* storage, double) = nullptr;
  /// Reads a short JSON form of the type's own; false for JSON that is not of that form.
  std::function<bool(void* instance, const Json&, Loader&)> parse;
};

/// Inlined: each instance that crosses into or out of Lua asks for its type.
template <class T>
[[gnu::always_inline]] inline Type& TypeOf() {
  static Type& type = Type::Of(typeid(T));
  return type;
}

/// The most derived declared type of an engine object, and its address as that.
inline Type::Instance Identify(Object& object) { return TypeOf<Object>().Refine(&object); }

}  // namespace tamrik::lua
