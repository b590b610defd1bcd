#pragma once

namespace tamrik {

/// Declares the namespace `FixedPoint`. A plain number is then taken wherever a `Fixed` is.
void DeclareFixedPointTypes();

}  // namespace tamrik
