#pragma once

namespace tamrik::engine {

struct QualitySettings {
  /// A level that games choose and read for themselves. It outlasts an unload.
  static inline int level = 0;
};

}  // namespace tamrik::engine
