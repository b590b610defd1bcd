#include "platform/render/shader.h"

#include <map>

namespace tamrik::render {
namespace {

struct Definition {
  Blend blend;
  bool lit;
  /// Weak, so that what a game changes in a shader ends with that game.
  std::weak_ptr<Shader> shared{};
};

std::map<std::string, Definition>& Definitions() {
  static std::map<std::string, Definition> definitions{{"Standard", {Blend::Normal, true}},
                                                       {"Unlit", {Blend::Normal, false}},
                                                       {"Additive", {Blend::Additive, false}},
                                                       {"Multiply", {Blend::Multiply, false}}};
  return definitions;
}

}  // namespace

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  const auto found = Definitions().find(name);
  if (found == Definitions().end()) return nullptr;
  Definition& definition = found->second;
  auto shader = definition.shared.lock();
  if (!IsAlive(shader)) {
    definition.shared = shader = std::make_shared<Shader>();
    shader->SetName(name);
    shader->blend = definition.blend;
    shader->lit = definition.lit;
  }
  return shader;
}

void Shader::Define(const std::string& name, Blend blend, bool lit) {
  Definitions().try_emplace(name, Definition{blend, lit});
}

}  // namespace tamrik::render
