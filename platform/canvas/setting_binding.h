/*
 * Lets scripts and stored data treat a setting as the plain value inside it, by passing each step
 * on to the conversions of that value's type.
 */
#pragma once

#include "platform/canvas/element.h"
#include "platform/lua/declare.h"

// Lets a `Setting` be declared as a field of the type that it holds.
namespace tamrik::lua {

template <class T>
struct Convert<canvas::Setting<T>> {
  static std::string Name() { return Convert<T>::Name(); }
  static T Get(Stack stack, int index) { return Convert<T>::Get(stack, index); }
  static void Push(Stack stack, const canvas::Setting<T>& setting) {
    Convert<T>::Push(stack, *setting);
  }
};

template <Storable T>
struct Stored<canvas::Setting<T>> {
  static void Load(canvas::Setting<T>& setting, const Json& json, Loader& loader) {
    // Starts from the present value, so whatever the inner load leaves alone is kept. Assigning
    // the result as a whole goes through the setting itself, and a load that throws leaves it
    // unchanged.
    T value = *setting;
    Stored<T>::Load(value, json, loader);
    setting = std::move(value);
  }
  static void Remap(canvas::Setting<T>& setting, Copier& copier) {
    T value = *setting;
    Stored<T>::Remap(value, copier);
    setting = std::move(value);
  }
};

}  // namespace tamrik::lua
