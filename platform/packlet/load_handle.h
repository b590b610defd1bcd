#pragma once

#include "platform/base/object.h"
#include "platform/engine/routines/operation.h"
#include "platform/packlet/location.h"

namespace tamrik::packlet {

struct LoadedAsset;

/// One asynchronous load and its result. An asset stays loaded until every handle on it has been
/// given to `Packlet::Release`; merely dropping a handle does not do that.
///
/// Each result is empty before the load has succeeded, after the release, and for a load of
/// another kind.
class LoadHandle final : public engine::Operation {
 public:
  /// The asset, or the instance that was made of it.
  std::shared_ptr<Object> Asset() const { return IsAlive(_object) ? _object : nullptr; }
  const std::vector<Location>& Locations() const { return _locations; }
  /// In bytes.
  int64_t Size() const { return _size; }

 private:
  friend class ContentSystem;

  std::shared_ptr<const LoadedAsset> _share;
  std::shared_ptr<Object> _object;
  std::vector<Location> _locations;
  int64_t _size = 0;
};

using Handle = std::shared_ptr<LoadHandle>;

}  // namespace tamrik::packlet
