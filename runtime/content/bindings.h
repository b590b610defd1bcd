#pragma once

namespace tamrik {

/// Declares the asset cache and the content system below it.
void DeclareContentTypes();

}  // namespace tamrik
