#pragma once

namespace tamrik::engine {

/// Declares the namespace `Engine`, the binding layer's own types included, and the importers of
/// templates and configuration assets. Later calls do nothing.
void DeclareTypes();

}  // namespace tamrik::engine
