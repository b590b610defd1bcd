#pragma once

namespace tamrik {

/// Declares the namespaces `FixedPoint`, `Simulation` and `FrameSync`.
void DeclareSimulationTypes();

}  // namespace tamrik
