#pragma once

namespace tamrik {

/// Declares every folder's types and importers. Later calls do nothing.
void DeclareAllTypes();

}  // namespace tamrik
