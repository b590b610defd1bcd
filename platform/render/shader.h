#pragma once

#include <memory>
#include <string>

#include "platform/base/object.h"
#include "platform/render/vertex.h"

namespace tamrik::render {

/// A named way of drawing. The device runs no programs, so a shader is a choice among what it does.
class Shader : public Object {
 public:
  /// The shared shader of that name, or null. "Standard" is lit; "Unlit", "Additive" and "Multiply"
  /// are not.
  static std::shared_ptr<Shader> Find(const std::string& name);

  /// Makes a name known to `Find`, for the life of the process.
  static void Define(const std::string& name, Blend blend = Blend::Normal, bool lit = false);

  Blend blend = Blend::Normal;
  /// The faces of a mesh are darker the further they turn from a fixed light overhead.
  bool lit = false;
};

}  // namespace tamrik::render
