#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/render/device/device.h"
#include "platform/render/shader.h"

namespace tamrik::render {

/// Numbers by name, kept for whoever draws with them. One that was never set reads as 0.
class MaterialPropertyBlock {
 public:
  float GetFloat(const std::string& name) const {
    const auto found = floats.find(name);
    return found == floats.end() ? 0 : found->second;
  }
  void SetFloat(const std::string& name, float value) { floats[name] = value; }
  int GetInt(const std::string& name) const { return TruncateToInt(GetFloat(name)); }
  void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }

  std::map<std::string, float> floats;
};

/// A shader with what it draws: a texture, tinted.
class Material : public Object, public MaterialPropertyBlock {
 public:
  /// With no shader given, "Standard".
  explicit Material(std::shared_ptr<Shader> shader = nullptr)
      : shader(shader ? std::move(shader) : Shader::Find("Standard")) {}

  Brush ToBrush() const { return {mainTexture.get(), shader ? shader->blend : Blend::Normal}; }

  std::shared_ptr<Shader> shader;
  std::shared_ptr<Texture> mainTexture;
  Color color;
};

}  // namespace tamrik::render
