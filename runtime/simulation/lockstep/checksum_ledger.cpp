/*
 * Keeps recent local checksums by tick and sets them against those of other peers, holding back a
 * peer's checksum that arrives before the local one.
 */
#include "runtime/simulation/lockstep/checksum_ledger.h"

#include <algorithm>

namespace tamrik {

bool ChecksumLedger::AddLocal(int tick, const std::string& checksum) {
  _local[tick] = checksum;
  // The map is ordered by tick, so the first entry is the oldest.
  if (_local.size() > keptChecksums) _local.erase(_local.begin());

  const bool differs = std::ranges::any_of(_early, [&](const auto& entry) {
    return entry.second.tick == tick && entry.second.checksum != checksum;
  });
  if (differs) checksumOk = false;
  return !differs;
}

void ChecksumLedger::Compare(const SyncedInfo& received) {
  const auto local = _local.find(received.tick);
  checksumOk = local == _local.end() || local->second == received.checksum;
  // One entry per player: a newer early checksum replaces the last.
  if (local == _local.end()) _early[received.playerId] = received;
}

void ChecksumLedger::ForgetFrom(int tick) {
  _local.erase(_local.lower_bound(tick), _local.end());
  _early.clear();
}

}  // namespace tamrik
