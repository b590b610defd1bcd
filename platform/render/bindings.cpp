#include "platform/render/bindings.h"

#include "platform/base/json.h"
#include "platform/engine/assets/import.h"
#include "platform/engine/scene/camera.h"
#include "platform/lua/declare.h"
#include "platform/render/display.h"
#include "platform/render/world/gizmos.h"
#include "platform/render/world/mesh_renderer.h"
#include "platform/render/world/sprite_renderer.h"

namespace tamrik::render {
namespace {

using lua::Declare;

std::shared_ptr<Object> ImportPicture(engine::ImportRequest& request) {
  if (&request.wanted == &lua::TypeOf<Sprite>()) {
    return std::make_shared<Sprite>(std::make_shared<Texture2D>(DecodePicture(request.bytes)));
  }
  return std::make_shared<Texture2D>(DecodePicture(request.bytes));
}

void DeclareTextures() {
  Declare<Texture, Object>("Engine.Texture")
      .Property("width", &Texture::Width)
      .Property("height", &Texture::Height);
  Declare<Texture2D, Texture>("Engine.Texture2D")
      .Constructor<int, int>("(width, height)")
      .Static(
          "Decode(bytes)",
          [](std::string_view bytes) { return std::make_shared<Texture2D>(DecodePicture(bytes)); })
      .Method("GetPixel(x, y)", &Texture2D::GetPixel)
      .Method("SetPixel(x, y, color)", &Texture2D::SetPixel)
      .Method("EncodeToPNG", &Texture2D::EncodeToPNG);
  Declare<RenderTexture, Texture>("Engine.RenderTexture")
      .Constructor<int, int>("(width, height)")
      .Method("ReadPixels", [](RenderTexture& self) {
        return std::make_shared<Texture2D>(Display::Get().Read(self));
      });

  Declare<Sprite, Object>("Engine.Sprite")
      .Constructor<std::shared_ptr<Texture>, std::optional<Rect>>("(texture, rect)")
      .StoredProperty("name", &Sprite::Name, &Sprite::SetName)
      .Field("texture", &Sprite::texture)
      .Field("rect", &Sprite::rect)
      .Field("border", &Sprite::border)
      .Field("pivot", &Sprite::pivot)
      .Field("pixelsPerUnit", &Sprite::pixelsPerUnit);

  for (const char* ending : {".png", ".jpg", ".jpeg"})
    engine::RegisterImporter(ending, ImportPicture);
}

void DeclareMaterials() {
  lua::DeclareEnum<Blend>("Engine.Blend", {{"Normal", Blend::Normal},
                                           {"Additive", Blend::Additive},
                                           {"Multiply", Blend::Multiply},
                                           {"Replace", Blend::Replace}});
  Declare<Shader, Object>("Engine.Shader")
      .Static("Find(name)", &Shader::Find)
      .Field("blend", &Shader::blend)
      .Field("lit", &Shader::lit);

  using Block = MaterialPropertyBlock;
  Declare<Block>("Engine.MaterialPropertyBlock")
      .Constructor<>()
      .Field("floats", &Block::floats)
      .Method("GetFloat(name)", &Block::GetFloat)
      .Method("SetFloat(name, value)", &Block::SetFloat)
      .Method("GetInt(name)", &Block::GetInt)
      .Method("SetInt(name, value)", &Block::SetInt);
  Declare<Material, Object, Block>("Engine.Material")
      .Constructor<std::shared_ptr<Shader>>("(shader)")
      .Field("shader", &Material::shader)
      .Field("mainTexture", &Material::mainTexture)
      .Field("color", &Material::color);
}

void DeclareRenderers() {
  Declare<Mesh, Object>("Engine.Mesh")
      .Static("Box(size)", &Mesh::Box)
      .Static("Sphere(radius)", &Mesh::Sphere)
      .Static("Capsule(radius, height)", &Mesh::Capsule)
      .Static("Quad(size)", &Mesh::Quad)
      .Parsed([](Mesh& mesh, const Json& json, lua::Loader& loader) {
        if (!json.contains("shape")) throw Error("a mesh needs a \"shape\"");
        mesh.SetShape(loader.ReadText(json["shape"]));
        return true;
      });

  Declare<Renderer, engine::Component>("Engine.Renderer")
      .Field("material", &Renderer::material)
      .Field("sortingLayerName", &Renderer::sortingLayerName)
      .Field("sortingOrder", &Renderer::sortingOrder)
      .Transient("propertyBlock", &Renderer::propertyBlock);
  Declare<MeshRenderer, Renderer>("Engine.MeshRenderer")
      .Field("mesh", &MeshRenderer::mesh)
      .Field("color", &MeshRenderer::color);
  Declare<SpriteRenderer, Renderer>("Engine.SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color);
}

void DeclareDisplay() {
  lua::Extend<engine::Camera>().Method(
      "Render(target)",
      [](engine::Camera& camera, RenderTexture& target) { Display::Get().Render(camera, target); });

  Declare<Display>("Engine.Graphics")
      .StaticProperty(
          "sortingLayers", [] { return Display::Get().sortingLayers; },
          [](std::vector<std::string> names) { Display::Get().sortingLayers = std::move(names); })
      .Static("Blit(source, destination, material)",
              [](Texture& source, RenderTexture& destination, Material* material) {
                Display::Get().Blit(source, destination, material);
              });

  Declare<Gizmos>("Engine.Gizmos")
      .StaticProperty(
          "enabled", [] { return Gizmos::Get().enabled; },
          [](bool enabled) { Gizmos::Get().enabled = enabled; })
      .StaticProperty(
          "color", [] { return Gizmos::Get().color; },
          [](Color color) { Gizmos::Get().color = color; })
      .Static("DrawLine(from, to)",
              [](Vector3 from, Vector3 to) { Gizmos::Get().DrawLine(from, to); })
      .Static("DrawWireCube(center, size)",
              [](Vector3 center, Vector3 size) { Gizmos::Get().DrawWireCube(center, size); })
      .Static("DrawFrustum(camera)",
              [](engine::Camera& camera) { Gizmos::Get().DrawFrustum(camera); });
}

}  // namespace

void DeclareTypes() {
  DeclareTextures();
  DeclareMaterials();
  DeclareRenderers();
  DeclareDisplay();
}

}  // namespace tamrik::render
