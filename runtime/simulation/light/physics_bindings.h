/*
 * Lets scripts cast rays through any type from which a world can be reached. `DeclareRayCasts`
 * gets the world from `worldOf`, turns the script's optional filter into a predicate, and returns
 * a flag together with the hit or hits.
 */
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
  // The predicate refers to the filter without copying it, so it must not outlive the cast that it
  // is made for.
  const auto accepts = [](const Filter& filter) {
    return
        [&filter](std::shared_ptr<Body> body) { return !filter || filter(body).value_or(false); };
  };
  const auto castFirst = [worldOf, accepts](Owner& owner, Ray ray, Fixed maximumLength,
                                            Filter filter) {
    const auto hit = worldOf(owner).RayCast(ray, maximumLength, accepts(filter));
    // A miss gives false with an empty result, not an absent one, so the flag is what a script
    // must test.
    return std::tuple(hit.has_value(), hit.value_or(RayCastResult()));
  };
  const auto castAll = [worldOf, accepts](Owner& owner, Ray ray, Fixed maximumLength,
                                          Filter filter) {
    auto hits = worldOf(owner).RayCastAll(ray, maximumLength, accepts(filter));
    // Read before the list is moved into the tuple, since a moved-from vector can no longer tell.
    const bool found = !hits.empty();
    return std::tuple(found, std::move(hits));
  };
  lua::Extend<Owner>()
      .Method("RayCast(ray, maximumLength, filter)", castFirst)
      .Describe(
          "Gives whether anything was hit within `maximumLength` of the ray's start, and the "
          "nearest hit. `filter(body)`, if given, must return true for a body to count; without "
          "one "
          "every body counts, triggers included.")
      .Method("RayCastAll(ray, maximumLength, filter)", castAll)
      .Describe("Gives whether anything was hit, and every hit, nearest first.");
}

}  // namespace tamrik::physics3d
