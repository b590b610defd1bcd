#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tamrik {

struct CountInfo {
  /// 0 while nothing is counted.
  float average() const;
  /// With two decimals.
  std::string averageFormatted() const;

  int64_t sum = 0;
  int64_t count = 0;
};

/// What a lockstep engine counts over one game. Scripts may keep the counters and watch them.
struct LockstepStats {
  using Counter = const std::shared_ptr<CountInfo>;

  /// The counter of that key, or one that stays empty.
  const std::shared_ptr<CountInfo>& Find(std::string_view key) const;

  Counter ping = std::make_shared<CountInfo>();
  Counter simulatedFrames = std::make_shared<CountInfo>();
  Counter missedFrames = std::make_shared<CountInfo>();
  Counter panic = std::make_shared<CountInfo>();
  Counter rollback = std::make_shared<CountInfo>();
  Counter unknown = std::make_shared<CountInfo>();
};

}  // namespace tamrik
