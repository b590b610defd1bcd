#pragma once

namespace tamrik::quadtree {

/// Declares the namespace `TamrikFramework.QuadTreeMap`.
void DeclareTypes();

}  // namespace tamrik::quadtree
