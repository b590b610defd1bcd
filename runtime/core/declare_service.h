/*
 * Starts the script-side declaration of a service with what it inherits from `MonoSingleton`, and
 * returns that declaration so that the caller can chain the service's own members onto it.
 */
#pragma once

#include "platform/lua/declare.h"
#include "runtime/core/mono_singleton.h"

namespace tamrik {

/// Declares a `MonoSingleton` with the members that every service has.
template <class T, class... Interfaces>
lua::Declaration<T> DeclareService(std::string name) {
  // The base given here is `engine::Component`, so `MonoSingleton<T>` stays out of the declaration
  // and its members are added for `T` itself.
  return lua::Declare<T, engine::Component, Interfaces...>(std::move(name))
      .StaticProperty("Instance", &T::Instance)
      .Describe(
          "The one service: made on first use, on an object under \"TamrikMonoSingleton\". It is "
          "destroyed with the game's objects, and the next game gets a new one.")
      .Method("Dispose", &T::Dispose)
      .Describe(
          "What the service lets go of before `DestroySelf`: the channel service stops; most "
          "services have nothing to let go of.")
      .Method("DestroySelf", &T::DestroySelf)
      .Describe(
          "Disposes of the service and destroys its object; `Instance` then makes a new one.");
}

}  // namespace tamrik
