#pragma once

#include "runtime/net/channels/byte_lease.h"

namespace tamrik {

/// A view of native bytes. Following it needs the lease that vouches for them.
struct NativeDataView {
  static const NativeDataView NullValue;

  NativeDataView() = default;
  NativeDataView(uintptr_t p, int32_t l, std::shared_ptr<ByteLease> lease = nullptr)
      : ptr(p), len(l), _lease(std::move(lease)) {}
  /// Over a copy of the bytes.
  static NativeDataView Of(std::string bytes);
  /// Over bytes that someone else owns, until its lease is disposed.
  static NativeDataView Over(std::string_view bytes);
  /// Within the bytes of a live lease; fails for an address that none vouches for.
  static NativeDataView Within(uintptr_t p, int32_t l);

  void Set(uintptr_t p, int32_t l, std::shared_ptr<ByteLease> lease = nullptr) {
    *this = NativeDataView(p, l, std::move(lease));
  }
  bool IsNull() const { return ptr == 0; }
  void SetNull() { *this = {}; }
  bool IsEmpty() const { return ptr == 0 || len == 0; }

  /// Fails if the view is stale or made up. A null view has no bytes.
  std::string_view Bytes() const {
    if (ptr == 0) return {};
    if (!_lease || !_lease->Covers(ptr, len)) Refuse();
    return {reinterpret_cast<const char*>(ptr), static_cast<size_t>(len)};
  }
  /// What vouches for the bytes; null for a null view or a made-up one.
  const std::shared_ptr<ByteLease>& Lease() const { return _lease; }
  /// The view's share of its lease, which leaves it stale.
  std::shared_ptr<ByteLease> TakeLease() { return std::move(_lease); }

  uintptr_t ptr = 0;
  int32_t len = 0;

 private:
  [[noreturn, gnu::cold]] void Refuse() const;

  std::shared_ptr<ByteLease> _lease;
};

/// A view of one native object.
struct NativeUDTView {
  static const NativeUDTView NullValue;

  NativeUDTView() = default;
  explicit NativeUDTView(uintptr_t p) : ptr(p) {}
  void Set(uintptr_t p) { ptr = p; }
  bool IsNull() const { return ptr == 0; }

  uintptr_t ptr = 0;
};

}  // namespace tamrik
