#pragma once

#include "platform/physics3d/bodies/body.h"

namespace tamrik {

/// A record in which scripts keep the state of one body.
struct SnapshotData {
  int64_t InstanceId = 0;
  physics3d::MotionState MotionState;
  fixed::Vector3 LinearMomentum, AngularMomentum;
};

}  // namespace tamrik
