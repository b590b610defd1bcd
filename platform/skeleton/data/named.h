#pragma once

#include <string_view>
#include <vector>

namespace tamrik::skeleton {

constexpr int notFound = -1;

/// The position of the first item with this `name`, or `notFound`. Items may be pointers.
template <class Item>
int IndexOf(const std::vector<Item>& items, std::string_view name) {
  for (size_t i = 0; i < items.size(); ++i) {
    if constexpr (requires { items[i]->name; }) {
      if (items[i]->name == name) return static_cast<int>(i);
    } else {
      if (items[i].name == name) return static_cast<int>(i);
    }
  }
  return notFound;
}

}  // namespace tamrik::skeleton
