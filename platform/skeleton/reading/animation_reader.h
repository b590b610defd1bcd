#pragma once

#include "platform/skeleton/animation/animation.h"
#include "platform/skeleton/reading/json_view.h"

namespace tamrik::skeleton {

/// Reads a member of "animations" for `data`, all of whose other sections have been read.
Animation ReadAnimation(const JsonView& json, const SkeletonData& data);

/// An event of the "events" section or a key of one, which takes from `defaults` what it leaves
/// out.
AnimationEvent ReadEvent(const JsonView& json, const AnimationEvent& defaults);

}  // namespace tamrik::skeleton
