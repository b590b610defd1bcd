#pragma once

namespace tamrik::skeleton {

/// Declares the skeletal types in the namespace `Engine`, their shaders and their importer.
void DeclareTypes();

}  // namespace tamrik::skeleton
