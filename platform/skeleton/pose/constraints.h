#pragma once

#include "platform/skeleton/pose/bone_tree.h"

namespace tamrik::skeleton {

// These move the constrained bones, and their descendants, from where they have been placed.

void ApplyIk(BoneTree& bones, const IkConstraintData& constraint, const IkSettings& settings);

void ApplyTransform(BoneTree& bones, const TransformConstraintData& constraint,
                    const TransformMix& mix);

}  // namespace tamrik::skeleton
