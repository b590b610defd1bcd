#pragma once

namespace tamrik::engine {

/// Vectors, quaternions, colours, rectangles and rays. Part of `DeclareTypes`.
void DeclareMathTypes();

}  // namespace tamrik::engine
