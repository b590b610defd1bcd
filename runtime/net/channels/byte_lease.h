#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tamrik {

/// Vouches for bytes that views point to, for as long as it is not disposed: a native packet during
/// its delivery, or a copy that the lease owns. A view whose lease is gone is stale; one without a
/// lease is made up; neither is followed. Main thread only.
class ByteLease : public std::enable_shared_from_this<ByteLease> {
 public:
  /// Over bytes that someone else owns, until `Dispose`, which its maker calls as the bytes go,
  /// or `Spend`.
  static std::shared_ptr<ByteLease> Over(const void* bytes, int64_t length);
  /// Disposes of the maker's share, and keeps the lease for the next `Over` if nothing else holds
  /// it: a lease is made for every packet and every message sent.
  static void Spend(std::shared_ptr<ByteLease>&& lease);
  static std::shared_ptr<ByteLease> Owning(std::string bytes);
  /// The live lease that holds all these bytes; null if none does.
  static std::shared_ptr<ByteLease> Covering(uintptr_t address, int64_t length);

  struct Made {
   private:
    Made() = default;
    friend ByteLease;
  };
  explicit ByteLease(Made) {}
  ByteLease(const ByteLease&) = delete;
  ~ByteLease();

  uintptr_t Address() const { return _address; }
  int64_t Length() const { return _length; }
  /// Asked of every view that is followed, so inline.
  bool Covers(uintptr_t address, int64_t length) const {
    return _live && length >= 0 && address >= _address &&
           address - _address <= static_cast<uint64_t>(_length) &&
           static_cast<uint64_t>(length) <= static_cast<uint64_t>(_length) - (address - _address);
  }
  /// The views under it are stale from now on, and owned bytes are freed.
  void Dispose();

 private:
  void Live();

  /// The live leases, newest first, linked through themselves: one joins and leaves at every
  /// packet and every message sent.
  static inline ByteLease* _newest = nullptr;
  ByteLease* _older = nullptr;
  ByteLease* _newer = nullptr;

  std::string _owned;
  uintptr_t _address = 0;
  int64_t _length = 0;
  bool _live = false;
};

}  // namespace tamrik
