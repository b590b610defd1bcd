#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/lua/binding/accessors.h"

namespace tamrik::lua {

/// Not constant: called only for a list of parameter names whose length is not the function's
/// arity, which makes the declaration fail to build.
void TheParameterNamesDoNotMatchTheArity();

/// A member's name, optionally with those of its `arity` parameters: "Open(seconds)". The names of
/// a literal are counted as it builds; those of another text, when the type is declared.
template <size_t arity>
class NamedSignature {
 public:
  template <size_t size>
  consteval NamedSignature(const char (&literal)[size]) : text(literal, size - 1) {
    if (!HasNames(arity)) TheParameterNamesDoNotMatchTheArity();
  }
  NamedSignature(std::string_view built) : text(built) {}
  NamedSignature(const std::string& built) : text(built) {}

  std::string_view text;

 private:
  consteval bool HasNames(size_t count) const {
    const size_t open = text.find('(');
    if (open == text.npos) return true;
    const std::string_view inside = text.substr(open + 1, text.size() - open - 2);
    if (inside.find_first_not_of(' ') == inside.npos) return count == 0;
    return size_t(std::ranges::count(inside, ',')) + 1 == count;
  }
};

/// Lists the members of a class, once, for Lua, for JSON, for instantiation and for the reference.
///
///     Declare<Door, Component>("Game.Door")
///         .Field("speed", &Door::speed)
///         .Property("isOpen", &Door::IsOpen)
///         .Method("Open(seconds)", &Door::Open).Defaults(1.0)
///         .Describe("Swings the door open over `seconds` of game time.");
///
/// Wherever a member function is taken, a function or lambda whose first parameter is the instance
/// will do. A name given twice is an overload; the first that accepts the arguments is called.
template <class T>
class Declaration {
  using Role = Member::Role;

 public:
  template <class... Args>
  Declaration& Constructor(NamedSignature<sizeof...(Args)> parameterNames = "") {
    return Factory(
        parameterNames.text, +[](Args... args) {
          // Braces for an aggregate: not every compiler takes parentheses for one.
          if constexpr (std::is_trivially_copyable_v<T> && std::is_aggregate_v<T>) {
            return T{std::forward<Args>(args)...};
          } else if constexpr (std::is_trivially_copyable_v<T>) {
            return T(std::forward<Args>(args)...);
          } else if constexpr (std::is_aggregate_v<T> && sizeof...(Args) > 0) {
            return std::shared_ptr<T>(new T{std::forward<Args>(args)...});
          } else {
            return std::make_shared<T>(std::forward<Args>(args)...);
          }
        });
  }

  /// A constructor that is a function. `parameterNames` is "" or like "(x, y)".
  template <class Function>
  Declaration& Factory(std::type_identity_t<NamedSignature<arityOf<T, Function>>> parameterNames,
                       Function function) {
    return Add(Role::Constructor, parameterNames.text, function);
  }

  /// The names leave out the instance's.
  template <class Function>
  Declaration& Method(std::type_identity_t<NamedSignature<arityOf<T, Function> - 1>> signature,
                      Function function) {
    return Add(Role::Method, signature.text, function);
  }

  template <class Function>
  Declaration& Static(std::type_identity_t<NamedSignature<arityOf<T, Function>>> signature,
                      Function function) {
    return Add(Role::Function, signature.text, function);
  }

  /// `name` is the metamethod's: "__add", "__eq", "__tostring".
  template <class Function>
  Declaration& Operator(std::string_view name, Function function) {
    return Add(Role::Operator, name, function);
  }

  /// Tells the reference what the name of the member just declared does not: units, clocks, when a
  /// callback is called, what nil means. Each overload has its own.
  Declaration& Describe(std::string_view text) {
    if (!_last) throw Error("{}: describe a member after declaring it", TypeOf<T>().name);
    _last->overloads.back().description = text;
    return *this;
  }

  /// Tells the reference what the type is for.
  Declaration& DescribeType(std::string_view text) {
    TypeOf<T>().description = text;
    return *this;
  }

  /// Stand in for the last arguments of what was just declared, where they are nil or left out.
  template <class... Values>
  Declaration& Defaults(Values... values) {
    _last->overloads.back().defaults = {ToDefault(values)...};
    return *this;
  }

  /// Readable, writable and, if JSON can hold its type, stored. An `Event` gets `:Add` and
  /// `:Remove`.
  template <class Class, class F>
  Declaration& Field(std::string_view name, F Class::*field) {
    using Access = FieldAccess<T, F, F Class::*>;
    Transient(name, field);
    if constexpr (Storable<F>) {
      _last->load = &Access::Load;
      _last->copy = &Access::Copy;
    }
    return *this;
  }

  /// A field of running state, which is neither loaded nor copied.
  template <class Class, class F>
  Declaration& Transient(std::string_view name, F Class::*field) {
    _last = &FieldAccess<T, F, F Class::*>::Add(TypeOf<T>(), name, field);
    return *this;
  }

  /// Read-only if the variable is constant.
  template <class F>
  Declaration& StaticField(std::string_view name, F* variable) {
    _last = &FieldAccess<T, F, F*>::Add(TypeOf<T>(), name, variable);
    return *this;
  }

  /// A getter, and a setter unless it is read-only. The getter may be a pointer to a field.
  template <class... Accessors>
  Declaration& Property(std::string_view name, Accessors... accessors) {
    return (Add(Role::Property, name, accessors), ...);
  }

  template <class Getter, class Setter>
  Declaration& StoredProperty(std::string_view name, Getter getter, Setter setter) {
    using Access = PropertyAccess<T, decltype(Plain(getter)), decltype(Plain(setter))>;
    Property(name, getter, setter);
    _last->load = &Access::Load;
    _last->copy = &Access::Copy;
    return *this;
  }

  template <class... Accessors>
  Declaration& StaticProperty(std::string_view name, Accessors... accessors) {
    return (Add(Role::StaticProperty, name, accessors), ...);
  }

  /// Gives the type a short JSON form. `parse` returns false for JSON that is not of that form.
  Declaration& Parsed(bool (*parse)(T&, const Json&, Loader&)) {
    TypeOf<T>().parse = [parse](void* instance, const Json& json, Loader& loader) {
      return parse(*static_cast<T*>(instance), json, loader);
    };
    return *this;
  }

  /// Lets a plain number stand wherever this value type is asked for. `convert` may refuse it.
  template <T (*convert)(double)>
  Declaration& TakesNumbers() {
    TypeOf<T>().fromNumber = [](void* storage, double number) { new (storage) T(convert(number)); };
    return *this;
  }

  /// Lets scripts use this class's own members on a destroyed object, where they would get an
  /// error.
  Declaration& UsableWhenDestroyed() {
    TypeOf<T>().usableWhenDestroyed = true;
    return *this;
  }

 private:
  template <class Function>
  Declaration& Add(Role role, std::string_view signature, Function function) {
    _last = &TypeOf<T>().Add(role, signature, Bind<T>(function));
    return *this;
  }

  template <class V>
  static Overload::Default ToDefault(V value) {
    if constexpr (std::same_as<V, bool>) {
      return value;
    } else if constexpr (std::integral<V> || Enumeration<V>) {
      return static_cast<int64_t>(value);
    } else if constexpr (std::floating_point<V>) {
      return static_cast<double>(value);
    } else {
      return std::string(value);
    }
  }

  Member* _last = nullptr;
};

template <class T, class Base>
void DeclareBase() {
  void* (*down)(void*) = nullptr;
  if constexpr (std::is_polymorphic_v<Base>) {
    down = [](void* base) -> void* { return dynamic_cast<T*>(static_cast<Base*>(base)); };
  }
  const auto up = [](void* self) -> void* { return static_cast<Base*>(static_cast<T*>(self)); };
  TypeOf<T>().AddBase(TypeOf<Base>(), up, down);
}

/// Declares a class whose instances Lua shares with native code. `Bases` are its nearest declared
/// bases, whose members it inherits. `name` includes the namespace.
template <class T, class... Bases>
Declaration<T> Declare(std::string name) {
  static_assert(!std::derived_from<T, Object> || std::same_as<T, Object> || sizeof...(Bases) > 0,
                "name the base that leads to Object");
  Type& type = TypeOf<T>();
  type.Declare(std::move(name));
  (DeclareBase<T, Bases>(), ...);

  if constexpr (std::is_default_constructible_v<T>) {
    type.create = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
  }
  if constexpr (std::derived_from<T, Object>) {
    type.toObject = [](void* self) -> Object* { return static_cast<T*>(self); };
  }
  if constexpr (std::derived_from<T, Boxed>) {
    // Its box may stay out of the table of instances while it holds the only share.
    static_assert(!SharesItself<T>, "an instance that keeps its box's place must not share itself");
    type.toBoxed = [](void* self) -> Boxed* { return static_cast<T*>(self); };
  }
  if constexpr (std::is_polymorphic_v<T>) {
    type.identify = [](void* address) {
      T* self = static_cast<T*>(address);
      return std::pair(&typeid(*self), dynamic_cast<void*>(self));
    };
  }
  return {};
}

/// Declares a type that crosses by copy, such as a vector or a record of settings: a script that
/// reads one, also from a field, holds an instance of its own. A small plain one lives in its Lua
/// value; any other is a copy of its own that its Lua value shares.
template <class T>
Declaration<T> DeclareValue(std::string name) {
  static_assert(std::is_copy_constructible_v<T> && !SharesItself<T>);
  Type& type = TypeOf<T>();
  type.isValue = true;
  if constexpr (std::is_trivially_copyable_v<T> && alignof(T) <= 8) type.inlineSize = sizeof(T);
  return Declare<T>(std::move(name));
}

/// Adds members to a class that a lower folder declares.
template <class T>
Declaration<T> Extend() {
  return {};
}

/// Gives scripts and JSON the names of an enumeration's values, and has other numbers refused.
template <Enumeration T>
void DeclareEnum(std::string name, std::initializer_list<std::pair<const char*, T>> enumerators) {
  Type& type = TypeOf<T>();
  type.Declare(std::move(name));
  type.isEnumeration = true;
  for (const auto& [text, value] : enumerators)
    type.enumerators.emplace_back(text, static_cast<int64_t>(value));
}

/// The same for values that may be combined.
template <Enumeration T>
void DeclareFlags(std::string name, std::initializer_list<std::pair<const char*, T>> enumerators) {
  DeclareEnum(std::move(name), enumerators);
  TypeOf<T>().isFlags = true;
}

}  // namespace tamrik::lua
