#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/animation/timeline.h"
#include "platform/skeleton/data/skeleton_data.h"

namespace tamrik::skeleton {

/// Only for skeletons of the data that it was read with.
struct Animation {
  std::string name;
  /// The time of the last key, in seconds.
  float duration = 0;
  std::vector<std::unique_ptr<const Timeline>> timelines;
  /// In order of time.
  std::vector<AnimationEvent> events;
};

}  // namespace tamrik::skeleton
