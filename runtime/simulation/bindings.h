#pragma once

namespace tamrik {

/// Declares the namespaces `FixedPoint`, `Physics3D`, `Simulation` and `FrameSync`.
void DeclareSimulationTypes();

}  // namespace tamrik
