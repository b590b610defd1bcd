#pragma once

#include "platform/packlet/packlet.h"

namespace tamrik {

struct PackletExporter {
  /// Releases, despite its name, the handle of a size query.
  static void KeepAsyncOperationHandle1(const packlet::Handle& handle) {
    packlet::Packlet::Release(handle);
  }
};

}  // namespace tamrik
