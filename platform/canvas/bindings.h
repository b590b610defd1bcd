#pragma once

namespace tamrik::canvas {

/// Declares the interface system's types in the namespace `Engine`.
void DeclareTypes();

}  // namespace tamrik::canvas
