#pragma once

#include <string>

namespace tamrik {

class MetaUtils {
 public:
  /// A random GUID: lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12.
  static std::string NewGuid();
};

}  // namespace tamrik
