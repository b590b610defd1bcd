/*
 * Draws triangles, rectangles and lines into render textures through SDL's 2D renderer, and shows
 * a finished one in the window. `SetTarget` comes first, since it stores the bounds and id that
 * later calls clip, flip and check against. A draw call then drops or cuts its shape, has
 * `Prepare` upload the texture and set blending and tint, and passes the rest to SDL. Callers
 * measure y up from the bottom, SDL down from the top, so y is flipped on the way.
 */
#include "platform/render/device/device.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>

#include "platform/render/device/polygon.h"
#include "platform/render/device/sdl.h"

namespace tamrik::render {
namespace {

std::shared_ptr<SDL_Renderer> CreateRenderer(SDL_Window* window) {
  if (window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    return {sdl::Check(renderer, "draw in the window"), SDL_DestroyRenderer};
  }
  // All drawing goes to render textures; this surface only gives the renderer something to exist
  // on.
  const std::shared_ptr<SDL_Surface> surface(
      sdl::Check(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, sdl::pixelFormat), "start drawing"),
      SDL_FreeSurface);
  // SDL does not take over the surface, so the deleter holds it until the renderer is gone.
  return {sdl::Check(SDL_CreateSoftwareRenderer(surface.get()), "start drawing"),
          [surface](SDL_Renderer* renderer) { SDL_DestroyRenderer(renderer); }};
}

SDL_BlendMode ToSdl(Blend blend) {
  switch (blend) {
    case Blend::Additive:
      return SDL_BLENDMODE_ADD;
    case Blend::Multiply:
      return SDL_BLENDMODE_MUL;
    case Blend::Replace:
      return SDL_BLENDMODE_NONE;
    default:
      return SDL_BLENDMODE_BLEND;
  }
}

/// In whole pixels from the top left of something `height` high.
SDL_Rect ToSdl(Rect rect, float height) {
  const auto snap = [](float edge) { return TruncateToInt(std::floor(edge + 0.5f)); };
  // Edges are rounded, not sizes, so rectangles that share an edge neither overlap nor leave a
  // gap. In a height of 100, y from 10.4 to 20.6 gives rows 79 to 90, 11 in all.
  const int left = snap(rect.x);
  const int top = snap(height - rect.Max().y);
  return {left, top, snap(rect.Max().x) - left, snap(height - rect.y) - top};
}

/// The part of `source` that lands on `part` when all of it is stretched over `place`.
Rect SourceOf(Rect part, Rect place, Rect source) {
  const Vector2 scale = source.Size() / place.Size();
  // Under strong magnification a part may cover less than a pixel, so it takes a whole one, pulled
  // back inside `source`. With 4 pixels stretched over 400, the part from 390 to 400 takes the
  // pixel at 3.
  const Vector2 size = glm::max(part.Size() * scale, Vector2(1));
  const Vector2 corner =
      glm::min(source.Min() + (part.Min() - place.Min()) * scale, source.Max() - size);
  return {corner.x, corner.y, size.x, size.y};
}

// One NaN or infinity in any term spoils the sum, so a single test covers all corners.
bool IsFinite(const Triangle& triangle) {
  float sum = 0;
  for (const Vertex& corner : triangle) {
    sum += corner.position.x + corner.position.y + corner.uv.x + corner.uv.y;
  }
  return std::isfinite(sum);
}

}  // namespace

Device::Device(SDL_Window* window) : _renderer(CreateRenderer(window)) {}

void Device::SetTarget(const RenderTexture& target) {
  if (target.IsDestroyed()) ThrowMissingObject();
  sdl::Check(SDL_SetRenderTarget(_renderer.get(), Upload(target)), "draw into a texture");
  // A new target starts unclipped, so `SetClip` has to follow `SetTarget`.
  SDL_RenderSetClipRect(_renderer.get(), nullptr);
  _bounds = target.Bounds();
  _targetId = target.InstanceId();
}

void Device::SetClip(Rect clip) {
  const SDL_Rect area = ToSdl(Intersection(clip, _bounds), _bounds.height);
  // SDL takes an empty rectangle for no clip at all.
  const SDL_Rect nowhere{-1, -1, 1, 1};
  SDL_RenderSetClipRect(_renderer.get(), SDL_RectEmpty(&area) ? &nowhere : &area);
}

void Device::Clear(Color color) {
  // Only the colour matters here: SDL clears the whole target, past any clip and without blending.
  Prepare({}, ToPixel(color));
  SDL_RenderClear(_renderer.get());
}

void Device::DrawTriangle(const Brush& brush, const Triangle& triangle) {
  if (DrawsNothing(brush) || !IsFinite(triangle)) return;
  Polygon polygon(triangle);
  const Rect reach = Reach();
  // Each of the four cuts can add a corner, so a triangle may end with seven and is split up again
  // below.
  for (const int axis : {0, 1}) {
    polygon.KeepAbove(axis, reach.Min()[axis]);
    polygon.KeepBelow(axis, reach.Max()[axis]);
  }
  SDL_Texture* texture = Prepare(brush, ToPixel({}));
  // One a call, which SDL batches: given two that form a rectangle, its software renderer draws a
  // plain copy instead, even where the texture should be turned.
  polygon.ForEachTriangle([&](const Triangle& piece) {
    // Huge but finite corners can still overflow while being cut.
    if (!IsFinite(piece)) return;
    std::array<SDL_Vertex, 3> corners;
    std::ranges::transform(piece, corners.begin(), [&](const Vertex& corner) {
      const Pixel color = ToPixel(corner.color);
      // Clamping keeps the picture from repeating past its edges. Then v is flipped as y is, so
      // 0.25 becomes 0.75.
      const Vector2 uv = glm::clamp(corner.uv, 0.0f, 1.0f);
      return SDL_Vertex{{corner.position.x, _bounds.height - corner.position.y},
                        {color.r, color.g, color.b, color.a},
                        {uv.x, 1 - uv.y}};
    });
    SDL_RenderGeometry(_renderer.get(), texture, corners.data(), corners.size(), nullptr, 0);
  });
}

void Device::DrawRect(const Brush& brush, Rect source, Rect place, Color color) {
  if (DrawsNothing(brush)) return;
  const Rect part = Intersection(place, Reach());
  const SDL_Rect to = ToSdl(part, _bounds.height);
  if (SDL_RectEmpty(&to)) return;

  SDL_Texture* texture = Prepare(brush, ToPixel(color));
  if (!texture) {
    SDL_RenderFillRect(_renderer.get(), &to);
    return;
  }
  const Rect whole = brush.texture->Bounds();
  // `source` counts in the texture's pixels, so the flip uses the texture's height, not the
  // target's.
  const SDL_Rect from = ToSdl(Intersection(SourceOf(part, place, source), whole), whole.height);
  if (!SDL_RectEmpty(&from)) SDL_RenderCopy(_renderer.get(), texture, &from, &to);
}

void Device::DrawLine(Vector2 from, Vector2 to, Color color) {
  const Vector2 along = Normalized(to - from);
  // A unit step to each side: a line along x covers y from -1 to 1 about its ends.
  const Vector2 across = Vector2(-along.y, along.x);  // two pixels wide
  const auto corner = [&](Vector2 point) { return Vertex{{point, 0}, {}, color}; };
  DrawTriangle({}, {corner(from - across), corner(from + across), corner(to + across)});
  DrawTriangle({}, {corner(from - across), corner(to + across), corner(to - across)});
}

Picture Device::Read(const RenderTexture& source) {
  // `source` stays the target afterwards, so a caller that was drawing elsewhere has to set its
  // target again.
  SetTarget(source);
  Picture picture(source.Width(), source.Height());
  sdl::Check(SDL_RenderReadPixels(_renderer.get(), nullptr, sdl::pixelFormat, picture.Data(),
                                  picture.BytesPerRow()),
             "read pixels");
  return picture;
}

void Device::Present(const RenderTexture& screen) {
  // Null means the window. `_bounds` and `_targetId` still describe the last texture, so further
  // drawing has to begin with `SetTarget`.
  SDL_SetRenderTarget(_renderer.get(), nullptr);
  SDL_RenderCopy(_renderer.get(), Prepare({&screen, Blend::Replace}, ToPixel({})), nullptr,
                 nullptr);
  SDL_RenderPresent(_renderer.get());
}

// The copy is made when missing or lost, and filled only while `isStale`, so whoever changes the
// pixels has to set that flag.
SDL_Texture* Device::Upload(const Texture& texture) {
  const Picture* pixels = texture.PixelsInMemory();
  auto& copy = texture._onDevice;
  if (!copy || copy->IsLost()) {
    copy = std::make_unique<DeviceTexture>(_renderer, texture.Width(), texture.Height(), !pixels);
  }
  if (copy->isStale) {
    const int pitch = texture.Width() * sizeof(Uint32);
    // Zeros are transparent, which is how a texture without pixels in memory starts.
    std::vector<Uint32> converted(static_cast<size_t>(texture.Width()) * texture.Height());
    if (pixels) {
      SDL_ConvertPixels(texture.Width(), texture.Height(), sdl::pixelFormat, pixels->Data(), pitch,
                        SDL_PIXELFORMAT_ARGB8888, converted.data(), pitch);
    }
    sdl::Check(SDL_UpdateTexture(copy->Handle(), nullptr, converted.data(), pitch),
               "fill a texture");
    copy->isStale = false;
  }
  return copy->Handle();
}

// Null means no texture: the tint is then SDL's draw colour, otherwise it is set on the texture.
SDL_Texture* Device::Prepare(const Brush& brush, Pixel tint) {
  if (!brush.texture) {
    SDL_SetRenderDrawBlendMode(_renderer.get(), ToSdl(brush.blend));
    SDL_SetRenderDrawColor(_renderer.get(), tint.r, tint.g, tint.b, tint.a);
    return nullptr;
  }
  SDL_Texture* texture = Upload(*brush.texture);
  SDL_SetTextureBlendMode(texture, ToSdl(brush.blend));
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  return texture;
}

bool Device::DrawsNothing(const Brush& brush) const {
  const Texture* texture = brush.texture;
  // A texture cannot be read while it is drawn into, so a brush with the current target is
  // skipped.
  return texture && (texture->IsDestroyed() || texture->InstanceId() == _targetId);
}

Rect Device::Reach() const {
  // Cut edges fall outside the visible area: a 640 by 480 target reaches from -256 to 896 and 736.
  constexpr float margin = 256;
  return {-margin, -margin, _bounds.width + 2 * margin, _bounds.height + 2 * margin};
}

}  // namespace tamrik::render
