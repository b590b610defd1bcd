#pragma once

#include <cstddef>
#include <type_traits>
#include <variant>

namespace tamrik::physics2d {

/// The position of `Alternative` among the kinds of `Variant`: the type number that a snapshot
/// stores for it. Pinning each one with a `static_assert` keeps stored snapshots readable, since a
/// kind inserted anywhere but at the end fails to build.
template <class Alternative, class Variant>
constexpr size_t kindNumber = 0;
template <class Alternative, class... Kinds>
constexpr size_t kindNumber<Alternative, std::variant<Kinds...>> = [] {
  const bool same[] = {std::is_same_v<Alternative, Kinds>...};
  size_t number = 0;
  while (!same[number]) ++number;
  return number;
}();

}  // namespace tamrik::physics2d
