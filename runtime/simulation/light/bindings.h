#pragma once

namespace tamrik {

/// Declares the namespaces `Physics3D` and `Simulation`.
void DeclareLightSimulationTypes();

}  // namespace tamrik
