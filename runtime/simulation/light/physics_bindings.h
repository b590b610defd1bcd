#pragma once

#include "platform/lua/declare.h"
#include "platform/physics3d/world.h"

namespace tamrik::physics3d {

/// Declares the namespace `Physics3D`.
void DeclareTypes();

/// Gives the ray casts to a class that is a world or has one.
template <class Owner>
void DeclareRayCasts(World& (*worldOf)(Owner&)) {
  // A script's filter may say no by returning nothing.
  using Filter = Callback<std::optional<bool>(std::shared_ptr<Body>)>;
  const auto castAll = [worldOf](Owner& owner, Ray ray, Fixed maximumLength, Filter filter) {
    auto hits = worldOf(owner).RayCastAll(ray, maximumLength, [&](std::shared_ptr<Body> body) {
      return !filter || filter(body).value_or(false);
    });
    const bool found = !hits.empty();
    return std::tuple(found, std::move(hits));
  };
  const auto castFirst = [castAll](Owner& owner, Ray ray, Fixed maximumLength, Filter filter) {
    const auto [found, hits] = castAll(owner, ray, maximumLength, filter);
    return std::tuple(found, found ? hits.front() : RayCastResult());
  };
  lua::Extend<Owner>()
      .Method("RayCast(ray, maximumLength, filter)", castFirst)
      .Method("RayCastAll(ray, maximumLength, filter)", castAll);
}

}  // namespace tamrik::physics3d
