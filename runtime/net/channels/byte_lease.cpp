#include "runtime/net/channels/byte_lease.h"

#include <algorithm>
#include <array>
#include <utility>

#include "runtime/net/channels/recycled.h"

namespace tamrik {

namespace {

/// The leases that nobody holds any more, kept for the next ones. They are moved in and out, so
/// that taking one counts no share; no view holds one, so none can see it come back to life.
struct SpareLeases {
  std::array<std::shared_ptr<ByteLease>, 4> leases;
  size_t count = 0;
};

SpareLeases& Spares() {
  static auto& spares = *new SpareLeases;
  return spares;
}

}  // namespace

[[gnu::hot]] std::shared_ptr<ByteLease> ByteLease::Over(const void* bytes, int64_t length) {
  SpareLeases& spares = Spares();
  auto lease = spares.count > 0 ? std::move(spares.leases[--spares.count])
                                : std::allocate_shared<ByteLease>(Recycled<ByteLease>(), Made());
  lease->_address = reinterpret_cast<uintptr_t>(bytes);
  lease->_length = bytes ? std::max<int64_t>(length, 0) : 0;
  lease->Live();
  return lease;
}

[[gnu::hot]] void ByteLease::Spend(std::shared_ptr<ByteLease>&& lease) {
  if (!lease) return;
  lease->Dispose();
  SpareLeases& spares = Spares();
  if (lease.use_count() == 1 && spares.count < spares.leases.size()) {
    spares.leases[spares.count++] = std::move(lease);
  }
  lease = nullptr;
}

std::shared_ptr<ByteLease> ByteLease::Owning(std::string bytes) {
  const auto lease = std::make_shared<ByteLease>(Made());
  lease->_owned = std::move(bytes);
  lease->_address = reinterpret_cast<uintptr_t>(lease->_owned.data());
  lease->_length = static_cast<int64_t>(lease->_owned.size());
  lease->Live();
  return lease;
}

std::shared_ptr<ByteLease> ByteLease::Covering(uintptr_t address, int64_t length) {
  if (address == 0) return nullptr;
  for (ByteLease* lease = _newest; lease; lease = lease->_older) {
    if (lease->Covers(address, length)) return lease->shared_from_this();
  }
  return nullptr;
}

ByteLease::~ByteLease() { Dispose(); }

void ByteLease::Live() {
  _live = true;
  _older = std::exchange(_newest, this);
  if (_older) _older->_newer = this;
}

[[gnu::hot]] void ByteLease::Dispose() {
  if (!std::exchange(_live, false)) return;
  (_newer ? _newer->_older : _newest) = _older;
  if (_older) _older->_newer = _newer;
  _older = _newer = nullptr;
  if (!_owned.empty()) _owned = {};
}

}  // namespace tamrik
