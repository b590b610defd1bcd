#pragma once

#include <string>

namespace tamrik::engine {

/// Names an asset without loading it.
struct AssetReference {
  std::string path;  ///< A full asset path; empty for none.
};

}  // namespace tamrik::engine
