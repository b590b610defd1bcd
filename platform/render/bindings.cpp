/*
 * Makes the drawing types known to Lua, and registers an importer that turns picture files into
 * textures or sprites. `DeclareTypes` runs four functions in turn, and each chains a type's
 * members to the text that describes them to script authors. Many entries bind a C++ member
 * directly; lambdas serve where a call must build a shared object or go through the single
 * `Display` or `Gizmos`. Those lambdas run when a script makes the call and ask for `Get()` each
 * time, so declaring draws nothing.
 */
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

// Gives a sprite over a new texture when a sprite is wanted, and the bare texture for any other
// wanted type. Each call decodes the bytes afresh, so a sprite and a texture made by two calls do
// not share pixels.
std::shared_ptr<Object> ImportPicture(engine::ImportRequest& request) {
  // Types are compared by address, so the match is exact: a type derived from `Sprite` would get a
  // texture.
  if (&request.wanted == &lua::TypeOf<Sprite>()) {
    // Only the texture is passed; the rectangle, border, pivot and scale stay as the constructor
    // sets them.
    return std::make_shared<Sprite>(std::make_shared<Texture2D>(DecodePicture(request.bytes)));
  }
  return std::make_shared<Texture2D>(DecodePicture(request.bytes));
}

void DeclareTextures() {
  // `Describe` speaks of the entry just before it, and `DescribeType` of the whole type, so a
  // description has to move together with its entry.
  Declare<Texture, Object>("Engine.Texture")
      .Property("width", &Texture::Width)
      .Describe("In pixels; `height` too.")
      .Property("height", &Texture::Height);
  // `Decode` takes a view that carries its length, so zero bytes inside a file do not end it
  // early. It calls the same `DecodePicture` as the importer, so both accept the same files.
  Declare<Texture2D, Texture>("Engine.Texture2D")
      .Constructor<int, int>("(width, height)")
      .Describe("Transparent pixels in memory, for a script to fill.")
      .Static(
          "Decode(bytes)",
          [](std::string_view bytes) { return std::make_shared<Texture2D>(DecodePicture(bytes)); })
      .Describe(
          "A PNG or JPEG file's bytes as a texture; a damaged file, or one larger than 8192 pixels "
          "a side or 32 million pixels, is an error.")
      .Method("GetPixel(x, y)", &Texture2D::GetPixel)
      .Describe("Counted from the bottom left; outside the texture is an error.")
      .Method("SetPixel(x, y, color)", &Texture2D::SetPixel)
      .Describe("Counted from the bottom left; outside the texture is an error.")
      .Method("EncodeToPNG", &Texture2D::EncodeToPNG)
      .Describe("The bytes of a PNG file.");
  Declare<RenderTexture, Texture>("Engine.RenderTexture")
      .DescribeType(
          "A texture that a camera draws into (`camera:Render(texture)`). It starts transparent, "
          "and has no depth buffer.")
      .Constructor<int, int>("(width, height)")
      .Method("ReadPixels",
              [](RenderTexture& self) {
                // The pixels are fetched through the display, and the result is a copy: drawing
                // into `self` afterwards does not change it.
                return std::make_shared<Texture2D>(Display::Get().Read(self));
              })
      .Describe("Its pixels as a new `Texture2D`.");

  // Pivot and scale work together. A sprite of 256 by 128 pixels, at 100 pixels to a unit and with
  // its pivot at (0.5, 0), spans -1.28 to 1.28 in x and 0 to 1.28 in y around its object.
  Declare<Sprite, Object>("Engine.Sprite")
      .DescribeType(
          "A rectangle of a texture. A picture file loads as one when a sprite is asked for; a "
          "sprite asset (`{\"type\": \"Engine.Sprite\", \"texture\": …}`) sets the rest.")
      .Constructor<std::shared_ptr<Texture>, std::optional<Rect>>("(texture, rect)")
      .Describe("A nil or empty `rect` takes the whole texture.")
      .StoredProperty("name", &Sprite::Name, &Sprite::SetName)
      .Field("texture", &Sprite::texture)
      .Field("rect", &Sprite::rect)
      .Describe(
          "In the texture's pixels, from the bottom left; one without area means the whole "
          "texture.")
      .Field("border", &Sprite::border)
      .Describe(
          "The left, bottom, right and top margins, in pixels, that an interface `Image` does not "
          "stretch when it slices.")
      .Field("pivot", &Sprite::pivot)
      .Describe(
          "In the world, the point of the rectangle that sits on the object, from (0, 0) at the "
          "bottom left to (1, 1); (0.5, 0.5) by default.")
      .Field("pixelsPerUnit", &Sprite::pixelsPerUnit)
      .Describe(
          "Texture pixels to a world unit for a `SpriteRenderer`: 100 by default, so a 256-pixel "
          "picture is 2.56 units wide. An interface `Image` ignores it.");

  // The ending only selects the importer. `DecodePicture` is handed nothing but the bytes, so it
  // has to tell PNG from JPEG by them.
  for (const char* ending : {".png", ".jpg", ".jpeg"})
    engine::RegisterImporter(ending, ImportPicture);
}

void DeclareMaterials() {
  // Scripts use these strings, so renaming one breaks them. A value added to `Blend` needs an
  // entry here before a script can name it, and a case in the device's `ToSdl`, which treats an
  // unlisted value as `Normal`.
  lua::DeclareEnum<Blend>("Engine.Blend", {{"Normal", Blend::Normal},
                                           {"Additive", Blend::Additive},
                                           {"Multiply", Blend::Multiply},
                                           {"Replace", Blend::Replace}});
  // `Find` hands out shared shaders, so a script that sets `blend` or `lit` on one changes it for
  // each material that holds that shader.
  Declare<Shader, Object>("Engine.Shader")
      .Static("Find(name)", &Shader::Find)
      .Describe(
          "\"Standard\" (lit), \"Unlit\", \"Additive\" or \"Multiply\", shared; nil for any other "
          "name.")
      .Field("blend", &Shader::blend)
      .Describe("An `Engine.Blend`.")
      .Field("lit", &Shader::lit)
      .Describe(
          "The faces of a mesh are darker the further they turn from a fixed light overhead.");

  using Block = MaterialPropertyBlock;
  // Floats and integers share one store: after `SetFloat` with -2.7, `GetInt` gives -2. A 32-bit
  // float is exact for integers up to 16777216, so 16777217 set by `SetInt` reads back as
  // 16777216.
  Declare<Block>("Engine.MaterialPropertyBlock")
      .DescribeType(
          "Numbers by name, kept for whoever draws with them; nothing in the engine reads them.")
      .Constructor<>()
      .Field("floats", &Block::floats)
      .Describe("Every number by its name, as the setters keep them.")
      .Method("GetFloat(name)", &Block::GetFloat)
      .Describe("0 for a name never set.")
      .Method("SetFloat(name, value)", &Block::SetFloat)
      .Method("GetInt(name)", &Block::GetInt)
      .Describe("The number truncated toward zero; 0 for a name never set.")
      .Method("SetInt(name, value)", &Block::SetInt)
      .Describe(
          "Kept as a float, with `SetFloat`'s, under the same name; large integers lose their last "
          "digits.");
  // With `Block` as its second base, a material has the number setters itself. These numbers are
  // apart from those in a renderer's `propertyBlock`.
  Declare<Material, Object, Block>("Engine.Material")
      .Constructor<std::shared_ptr<Shader>>("(shader)")
      .Describe("Nil takes \"Standard\", which is lit.")
      .Field("shader", &Material::shader)
      .Field("mainTexture", &Material::mainTexture)
      .Describe("Drawn tinted by the colours; nil draws the colour alone.")
      .Field("color", &Material::color)
      .Describe("Multiplies the renderer's own colour.");
}

void DeclareRenderers() {
  // The straight part of a capsule is its height less twice its radius: a height of 2 and a radius
  // of 0.5 leave 1.
  Declare<Mesh, Object>("Engine.Mesh")
      .DescribeType(
          "Triangles centred on the origin. A template writes one as `{\"shape\": \"Box\"}`, or "
          "\"Sphere\", \"Capsule\" or \"Quad\", of the default size.")
      .Static("Box(size)", &Mesh::Box)
      .Describe("A box of that whole size; a unit cube by default.")
      .Static("Sphere(radius)", &Mesh::Sphere)
      .Describe("Of radius 0.5 by default.")
      .Static("Capsule(radius, height)", &Mesh::Capsule)
      .Describe("Along y; the height, 2 by default, includes both caps.")
      .Static("Quad(size)", &Mesh::Quad)
      .Describe("In the x-y plane, seen from negative z; a unit square by default.")
      .Parsed([](Mesh& mesh, const Json& json, lua::Loader& loader) {
        // The check has to precede the lookup: `json` is const, so indexing it cannot add a
        // missing key.
        if (!json.contains("shape")) throw Error("a mesh needs a \"shape\"");
        mesh.SetShape(loader.ReadText(json["shape"]));
        return true;
      });

  // The layer decides before the order does. If "Back" precedes "Default" in the list, a renderer
  // in "Back" with order 5 is still drawn before, and so under, one in "Default" with order 0.
  Declare<Renderer, engine::Component>("Engine.Renderer")
      .Field("material", &Renderer::material)
      .Describe("With none, it draws untextured, lit and blending normally.")
      .Field("sortingLayerName", &Renderer::sortingLayerName)
      .Describe(
          "One of `Engine.Graphics.sortingLayers`; a name that is not there sorts as \"Default\" "
          "does.")
      .Field("sortingOrder", &Renderer::sortingOrder)
      .Describe(
          "Within its layer, the higher is drawn later, over the lower; then the farther is drawn "
          "first.")
      .Transient("propertyBlock", &Renderer::propertyBlock)
      .Describe("Numbers for whoever draws this renderer; nil for none.");
  // The colours in the description are a worked result of the lighting, about 0.755 a channel: 239
  // becomes 180, 82 becomes 62 and 102 becomes 77. Work them out again if the lighting changes.
  Declare<MeshRenderer, Renderer>("Engine.MeshRenderer")
      .Field("mesh", &MeshRenderer::mesh)
      .Field("color", &MeshRenderer::color)
      .Describe(
          "Tints the material's. A lit mesh shows it darker on faces that turn from the light: a "
          "face that looks straight at the default camera at about three quarters, so \"#ef5266\" "
          "shows as \"#b43e4d\". An unlit material shows it as given.");
  // Tints multiply, so a channel of 0.5 here under a material's 0.5 comes out at 0.25 of the
  // sprite's own.
  Declare<SpriteRenderer, Renderer>("Engine.SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Describe(
          "Drawn in the object's x-y plane, `pixelsPerUnit` pixels to a unit, with its `pivot` on "
          "the object.")
      .Field("color", &SpriteRenderer::color)
      .Describe("Tints the sprite; it is not lit.");
}

void DeclareDisplay() {
  lua::Extend<engine::Camera>()
      .Method("Render(target)",
              [](engine::Camera& camera, RenderTexture& target) {
                Display::Get().Render(camera, target);
              })
      .Describe(
          "Replaces the texture's pixels with what the camera sees now; the camera need not be "
          "enabled.");

  // The getter returns the list by value, so a script that edits what it got changes nothing until
  // it assigns the whole list back.
  Declare<Display>("Engine.Graphics")
      .StaticProperty(
          "sortingLayers", [] { return Display::Get().sortingLayers; },
          [](std::vector<std::string> names) { Display::Get().sortingLayers = std::move(names); })
      .Describe("The names of the sorting layers from back to front.")
      .Static("Blit(source, destination, material)",
              [](Texture& source, RenderTexture& destination, Material* material) {
                // The textures are references and the material a pointer, since only the material
                // may be nil.
                Display::Get().Blit(source, destination, material);
              })
      .Describe(
          "Stretches `source` over `destination`. A material tints it, and blends it unless its "
          "shader blends normally; nil copies it.");

  // The colour is kept between calls and shared by all scripts. A script that needs a certain
  // colour sets it before it draws, as lines already drawn keep theirs.
  Declare<Gizmos>("Engine.Gizmos")
      .DescribeType(
          "Lines in the world for a developer to look at, drawn over what the cameras see. They "
          "last for the frame in which they are drawn, and are dropped unless `enabled`.")
      .StaticProperty(
          "enabled", [] { return Gizmos::Get().enabled; },
          [](bool enabled) { Gizmos::Get().enabled = enabled; })
      .StaticProperty(
          "color", [] { return Gizmos::Get().color; },
          [](Color color) { Gizmos::Get().color = color; })
      .Describe("Of the lines drawn next.")
      .Static("DrawLine(from, to)",
              [](Vector3 from, Vector3 to) { Gizmos::Get().DrawLine(from, to); })
      .Describe("Between two points of the world, in `color`.")
      .Static("DrawWireCube(center, size)",
              [](Vector3 center, Vector3 size) { Gizmos::Get().DrawWireCube(center, size); })
      .Describe("The edges of an axis-aligned box of that whole size.")
      .Static("DrawFrustum(camera)",
              [](engine::Camera& camera) { Gizmos::Get().DrawFrustum(camera); })
      .Describe("What the camera sees, from its near plane to its far one.");
}

}  // namespace

// The order puts each type after those declared here that its bases and members name: `Renderer`
// has a `Material`, which has a `Texture` and a `Shader`.
void DeclareTypes() {
  DeclareTextures();
  DeclareMaterials();
  DeclareRenderers();
  DeclareDisplay();
}

}  // namespace tamrik::render
