#pragma once

#include <cstdint>

namespace tamrik::packlet {

struct DownloadProgress {
  /// Catalogs and bundles that are queued or on their way.
  int pending = 0;
  /// Of the bundles asked for since nothing was pending. Those in the cache arrive all at once.
  uint64_t receivedBytes = 0;
  uint64_t totalBytes = 0;
};

}  // namespace tamrik::packlet
