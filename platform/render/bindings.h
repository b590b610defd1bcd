#pragma once

namespace tamrik::render {

/// Declares the drawing types in the namespace `Engine`, and the importer of picture files.
void DeclareTypes();

}  // namespace tamrik::render
