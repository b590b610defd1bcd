#pragma once

#include "platform/skeleton/data/skeleton_data.h"
#include "platform/skeleton/reading/json_view.h"

namespace tamrik::skeleton {

/// Reads the bones, slots and constraints of a skeleton document into `data`, at its scale.
void ReadRig(const JsonView& document, SkeletonData& data);

// A constraint's setup values and its keys are written alike.
IkSettings ReadIkSettings(const JsonView& json, float scale);
TransformMix ReadTransformMix(const JsonView& json);

}  // namespace tamrik::skeleton
