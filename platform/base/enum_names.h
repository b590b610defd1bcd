#pragma once

#include <array>
#include <cstddef>

namespace tamrik {

/// The names of the values of `Enum`, in their order: one for each value below `Enum::Count`. A
/// list of another length fails to build, so that a value cannot be added without its name.
template <typename Enum, typename... Names>
consteval std::array<const char*, sizeof...(Names)> NamesOf(const Names&... names) {
  static_assert(sizeof...(Names) == static_cast<std::size_t>(Enum::Count),
                "an enumeration needs one name for each of its values");
  return {names...};
}

}  // namespace tamrik
