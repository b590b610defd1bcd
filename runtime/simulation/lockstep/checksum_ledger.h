#pragma once

#include <map>
#include <string>

#include "runtime/simulation/lockstep/messages.h"

namespace tamrik {

/// Compares the other peers' checksums with the local ones, whichever comes first.
class ChecksumLedger {
 public:
  /// Peers exchange the checksum of the world after every hundredth tick.
  static constexpr bool IsDue(int tick) { return tick > 0 && tick % 100 == 0; }

  /// False if a checksum of that tick came early and differs.
  bool AddLocal(int tick, const std::string& checksum);
  void Compare(const SyncedInfo& received);
  /// For when the ticks from this one on are going to be played anew.
  void ForgetFrom(int tick);

  /// The result of the last comparison.
  bool checksumOk = true;

 private:
  static constexpr size_t keptChecksums = 32;

  std::map<int, std::string> _local;
  std::map<PlayerId, SyncedInfo> _early;
};

}  // namespace tamrik
