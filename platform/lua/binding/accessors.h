/*
 * Turns a pointer to a field, or a getter and setter, into the functions that a `Member` needs.
 * `Read` and `Write` serve Lua calls and find their values on the stack, while `Load` and `Copy`
 * work on a bare instance for JSON and for copying. The latter take their pointers from the
 * member's overloads by position, so the reader must stay first and a property's setter second.
 */
#pragma once

#include "platform/lua/binding/event_access.h"
#include "platform/lua/stored.h"

// The code behind declared fields and stored properties.
namespace tamrik::lua {

/// Reads and writes a field of type `F` that `Pointer` leads to: a member of `T`, or a static one.
template <class T, class F, class Pointer>
struct FieldAccess {
  // A member pointer is not a pointer to `std::is_pointer_v`, so only the address of a static
  // field gives true.
  static constexpr bool isStatic = std::is_pointer_v<Pointer>;
  using Bare = std::remove_const_t<F>;

  static F& Locate(Stack stack, const Callable& callable) {
    if constexpr (isStatic) {
      return *callable.As<Pointer>();
    } else {
      return Convert<T>::Get(stack, 1).*callable.As<Pointer>();
    }
  }

  static int Read(Stack stack, const Callable& callable) {
    // Drops the const of a const field so that one path serves both; such a field gets no `Write`.
    auto& field = const_cast<Bare&>(Locate(stack, callable));
    if constexpr (isEvent<Bare>) {
      // The share keeps the event's owner alive for as long as the access object holds it. A
      // static event has no owner.
      Push(stack, EventAccess(field, isStatic ? nullptr : stack.GetShared(1, TypeOf<T>())));
    } else if constexpr (Instance<Bare>) {
      // A value as a copy; anything else as the part of its owner that it is.
      if constexpr (std::is_copy_constructible_v<Bare>) {
        if (TypeOf<Bare>().isValue) {
          Convert<Bare>::Push(stack, std::as_const(field));
          return 1;
        }
      }
      // The part's box shares ownership of the whole, so Lua may keep the part after letting go of
      // its owner.
      stack.PushPart(&field, TypeOf<Bare>(), isStatic);
    } else {
      Convert<Bare>::Push(stack, field);
    }
    return 1;
  }

  static int Write(Stack stack, const Callable& callable) {
    // The new value follows the instance on the stack, or comes first where there is none.
    Locate(stack, callable) = Convert<F>::Get(stack, isStatic ? 1 : 2);
    return 0;
  }

  static void Load(const Member& member, void* instance, const Json& json, Loader& loader) {
    Stored<F>::Load(Of(member, instance), json, loader);
  }

  static void Copy(const Member& member, void* to, void* from, Copier& copier) {
    // With both the same there is nothing to assign, and only the remapping is done, in place.
    if (to != from) Of(member, to) = Of(member, from);
    Stored<F>::Remap(Of(member, to), copier);
  }

  static Member& Add(Type& type, std::string_view name, Pointer pointer) {
    const auto role = isStatic ? Member::Role::StaticProperty : Member::Role::Property;
    Member& member = type.Add(role, name, {&Read, Callable::Of(pointer), {}, &Convert<Bare>::Name});
    if constexpr (!isEvent<Bare> && !std::is_const_v<F>) {
      // Asks whether what `Convert` yields can be assigned at all. The null stack is never used,
      // as `decltype` does not evaluate it.
      if constexpr (std::is_assignable_v<F&, decltype(Convert<F>::Get(Stack(nullptr), 0))>) {
        member.overloads.push_back({&Write, Callable::Of(pointer)});
      }
    }
    return member;
  }

 private:
  static F& Of(const Member& member, void* instance) {
    // `instance` must be the address of a `T` itself, since a `void*` cannot be adjusted to a
    // base. Works for member pointers only, not for static fields.
    return static_cast<T*>(instance)->*member.overloads[0].callable.As<Pointer>();
  }
};

/// Loads and copies a property of `T` through its getter and setter.
template <class T, class Getter, class Setter>
struct PropertyAccess {
  using V = std::remove_cvref_t<std::invoke_result_t<Getter, T&>>;
  static_assert(Storable<V>, "a stored property's getter must give a type that JSON can hold");

  static void Load(const Member& member, void* instance, const Json& json, Loader& loader) {
    V value = Get(member, instance);
    Stored<V>::Load(value, json, loader);
    // Loading changed only the copy; the setter brings it to the instance, along with whatever
    // else the setter does.
    Set(member, instance, std::move(value));
  }

  static void Copy(const Member& member, void* to, void* from, Copier& copier) {
    V value = Get(member, from);
    Stored<V>::Remap(value, copier);
    // Unlike a field, a property is set even when both instances are the same, as the remapped
    // value is still only a copy.
    Set(member, to, std::move(value));
  }

 private:
  static V Get(const Member& member, void* instance) {
    return std::invoke(member.overloads[0].callable.As<Getter>(), *static_cast<T*>(instance));
  }
  static void Set(const Member& member, void* instance, V value) {
    std::invoke(member.overloads[1].callable.As<Setter>(), *static_cast<T*>(instance),
                std::move(value));
  }
};

}  // namespace tamrik::lua
