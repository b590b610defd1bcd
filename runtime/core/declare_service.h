#pragma once

#include "platform/lua/declare.h"
#include "runtime/core/mono_singleton.h"

namespace tamrik {

/// Declares a `MonoSingleton` with the members that every service has.
template <class T, class... Interfaces>
lua::Declaration<T> DeclareService(std::string name) {
  return lua::Declare<T, engine::Component, Interfaces...>(std::move(name))
      .StaticProperty("Instance", &T::Instance)
      .Method("Dispose", &T::Dispose)
      .Method("DestroySelf", &T::DestroySelf);
}

}  // namespace tamrik
