#pragma once

namespace tamrik::physics3d {

/// Declares the bodies, constraints and motors of `Physics3D`, after `Physics3D.WorldObject`.
void DeclareBodies();

}  // namespace tamrik::physics3d
