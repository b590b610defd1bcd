#pragma once

#include <cstdlib>
#include <string>

namespace tamrik::desktop {

/// Empty for a variable that is not set.
inline std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace tamrik::desktop
