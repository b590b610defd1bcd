#pragma once

#include <atomic>
#include <limits>
#include <optional>

#include "platform/base/object.h"
#include "platform/lua/binding/box.h"
#include "platform/lua/type.h"
#include "platform/lua/value.h"

// How native types cross into and out of Lua. Each `Convert<T>` has:
//   Name()  the type as the reference and error messages give it
//   Is()    whether a Lua value suits, for choosing between overloads
//   Get()   the native value, or a `Mismatch`
//   Push()  the Lua value
namespace tamrik::lua {

template <class T>
concept SharesItself = requires(T& instance) {
  instance.weak_from_this();
};

/// An instance of a declared class. As a parameter it is required, and must not be destroyed.
template <class T>
struct Convert {
  static_assert(std::is_class_v<T>, "this type cannot cross into Lua");
  static constexpr bool isInstance = true;

  static std::string Name() { return TypeOf<T>().name; }
  static bool Is(Stack stack, int index) { return stack.IsInstance(index, TypeOf<T>()); }
  static T& Get(Stack stack, int index) {
    void* instance = LiveInstanceOf(stack.Raw(), index, TypeOf<T>());
    return *static_cast<T*>(instance ? instance : stack.GetInstance(index, TypeOf<T>()));
  }

  /// Shared if it is shared-owned and knows it; otherwise a copy.
  template <class Source>
  static void Push(Stack stack, Source&& source) {
    if constexpr (SharesItself<T>) {
      if (const auto owner = source.weak_from_this().lock()) {
        return stack.PushShared({owner, const_cast<T*>(&source)}, TypeOf<T>());
      }
    }
    if constexpr (std::is_constructible_v<T, Source>) {
      if constexpr (std::is_trivially_copyable_v<T>) {
        if (TypeOf<T>().inlineSize) return void(new (stack.PushInline(TypeOf<T>())) T(source));
      }
      stack.PushShared(std::make_shared<T>(std::forward<Source>(source)), TypeOf<T>());
    } else {
      static_assert(SharesItself<T>, "hand out a shared_ptr: this class cannot be copied");
      throw Error("a {} that nobody shares cannot be handed to a script", Name());
    }
  }
};

template <class T>
concept Instance = Convert<T>::isInstance;

template <>
struct Convert<bool> {
  static std::string Name() { return "boolean"; }
  static bool Is(Stack stack, int index) { return stack.KindAt(index) == Kind::Boolean; }
  static bool Get(Stack stack, int index) { return stack.GetBoolean(index); }
  static void Push(Stack stack, bool value) { stack.PushBoolean(value); }
};

/// Checked against the type's range, but for unsigned 64-bit integers, which wrap as Lua's do.
template <std::integral T>
struct Convert<T> {
  using Limits = std::numeric_limits<std::conditional_t<sizeof(T) == 8, int64_t, T>>;

  static std::string Name() { return "integer"; }
  static bool Is(Stack stack, int index) { return stack.IsInteger(index); }
  static T Get(Stack stack, int index) {
    return static_cast<T>(stack.GetInteger(index, Limits::min(), Limits::max()));
  }
  static void Push(Stack stack, T value) { stack.PushInteger(static_cast<int64_t>(value)); }
};

template <std::floating_point T>
struct Convert<T> {
  static std::string Name() { return "number"; }
  static bool Is(Stack stack, int index) { return stack.KindAt(index) == Kind::Number; }
  static T Get(Stack stack, int index) { return static_cast<T>(stack.GetNumber(index)); }
  static void Push(Stack stack, T value) { stack.PushNumber(value); }
};

template <class T>
concept Enumeration = std::is_enum_v<T>;

/// A number; one that a declared enumeration does not have is refused.
template <Enumeration T>
struct Convert<T> {
  static std::string Name() { return TypeOf<T>().isDeclared ? TypeOf<T>().name : "integer"; }
  static bool Is(Stack stack, int index) { return stack.IsInteger(index); }
  static T Get(Stack stack, int index) {
    return static_cast<T>(stack.GetEnumerator(index, TypeOf<T>()));
  }
  static void Push(Stack stack, T value) { stack.PushInteger(static_cast<int64_t>(value)); }
};

template <class T>
struct ConvertText {
  static std::string Name() { return "string"; }
  static bool Is(Stack stack, int index) { return stack.KindAt(index) == Kind::Text; }
  static T Get(Stack stack, int index) { return T(stack.GetText(index)); }
  static void Push(Stack stack, std::string_view value) { stack.PushText(value); }
};

template <>
struct Convert<std::string> : ConvertText<std::string> {};
template <>
struct Convert<std::string_view> : ConvertText<std::string_view> {};
template <>
struct Convert<const char*> : ConvertText<const char*> {};

template <>
struct Convert<std::nullptr_t> {
  static std::string Name() { return "nil"; }
  static void Push(Stack stack, std::nullptr_t) { stack.PushNil(); }
};

template <class T>
struct Convert<std::atomic<T>> : Convert<T> {};

/// What may also be nil or left out.
template <class T>
struct ConvertNullable {
  static std::string Name() { return Convert<T>::Name() + "?"; }
  static bool Is(Stack stack, int index) {
    return stack.IsNil(index) || Convert<T>::Is(stack, index);
  }
};

template <class T>
struct Convert<std::optional<T>> : ConvertNullable<T> {
  static std::optional<T> Get(Stack stack, int index) {
    if (stack.IsNil(index)) return std::nullopt;
    return Convert<T>::Get(stack, index);
  }
  static void Push(Stack stack, const std::optional<T>& value) {
    value ? Convert<T>::Push(stack, *value) : stack.PushNil();
  }
};

template <class Pointee>
struct Convert<Pointee*> : ConvertNullable<std::remove_const_t<Pointee>> {
  using T = std::remove_const_t<Pointee>;

  static T* Get(Stack stack, int index) {
    return stack.IsNil(index) ? nullptr : &Convert<T>::Get(stack, index);
  }
  static void Push(Stack stack, const T* value) {
    value ? Convert<T>::Push(stack, *value) : stack.PushNil();
  }
};

/// As a parameter it may be null, or an object that is destroyed.
template <class Pointee>
struct Convert<std::shared_ptr<Pointee>> : ConvertNullable<std::remove_const_t<Pointee>> {
  using T = std::remove_const_t<Pointee>;

  static std::shared_ptr<T> Get(Stack stack, int index) {
    if (stack.IsNil(index)) return nullptr;
    const std::shared_ptr<void> instance = stack.GetShared(index, TypeOf<T>());
    return {instance, static_cast<T*>(instance.get())};
  }
  static void Push(Stack stack, const std::shared_ptr<Pointee>& value) {
    stack.PushShared({value, const_cast<T*>(value.get())}, TypeOf<T>());
  }
  /// A share given up moves into the box, without a count of its own.
  static void Push(Stack stack, std::shared_ptr<Pointee>&& value) {
    T* const instance = const_cast<T*>(value.get());
    stack.PushShared({std::move(value), instance}, TypeOf<T>());
  }
};

/// As a parameter: a share in an instance that must be given and must not be destroyed.
template <class T>
struct Required : std::shared_ptr<T> {};

template <class T>
struct Convert<Required<T>> {
  static std::string Name() { return Convert<T>::Name(); }
  static bool Is(Stack stack, int index) { return Convert<T>::Is(stack, index); }
  static Required<T> Get(Stack stack, int index) {
    Convert<T>::Get(stack, index);
    return {Convert<std::shared_ptr<T>>::Get(stack, index)};
  }
};

/// Nil once the object is destroyed.
template <class T>
struct Convert<Ref<T>> : Convert<std::shared_ptr<T>> {
  static void Push(Stack stack, const Ref<T>& value) { lua::Push(stack, value.Lock()); }
};

/// A class table.
template <>
struct Convert<Type> {
  static std::string Name() { return "class"; }
  static bool Is(Stack stack, int index) { return stack.ToType(index) != nullptr; }
  static Type& Get(Stack stack, int index) {
    if (!Is(stack, index)) stack.Expected(index, Name());
    return const_cast<Type&>(*stack.ToType(index));
  }
  static void Push(Stack stack, const Type& type) { stack.PushType(type); }
};

/// As the `rapidjson` module reads and writes it.
template <>
struct Convert<Json> {
  static std::string Name() { return "any"; }
  static bool Is(Stack, int) { return true; }
  static Json Get(Stack stack, int index);
  static void Push(Stack stack, const Json& value);
};

template <>
struct Convert<Value> {
  static std::string Name() { return "any"; }
  static bool Is(Stack, int) { return true; }
  static Value Get(Stack stack, int index) { return stack.GetValue(index); }
  static void Push(Stack stack, const Value& value) { stack.PushValue(value); }
};

/// A table or function handle; nil gives an unset one.
template <class Handle, Kind kind>
struct ConvertHandle : Convert<Value> {
  static std::string Name() { return kind == Kind::Table ? "table" : "function"; }
  static bool Is(Stack stack, int index) {
    return stack.IsNil(index) || stack.KindAt(index) == kind;
  }
  static Handle Get(Stack stack, int index) {
    if (!Is(stack, index)) stack.Expected(index, Name());
    return Handle(stack.GetValue(index));
  }
};

template <>
struct Convert<Table> : ConvertHandle<Table, Kind::Table> {};
template <>
struct Convert<Function> : ConvertHandle<Function, Kind::Function> {};

}  // namespace tamrik::lua
