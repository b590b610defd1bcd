#pragma once

#include <array>

#include "platform/base/math.h"

namespace tamrik::render {

struct Vertex {
  Vector3 position{};
  Vector2 uv{};  ///< from (0, 0) at the texture's bottom left to (1, 1)
  Color color{};
};

using Triangle = std::array<Vertex, 3>;

/// How what is drawn joins what is already there.
enum class Blend { Normal, Additive, Multiply, Replace };

}  // namespace tamrik::render
