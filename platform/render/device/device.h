#pragma once

#include <memory>

#include "platform/render/texture.h"
#include "platform/render/vertex.h"

struct SDL_Window;

namespace tamrik::render {

/// What triangles and rectangles are filled with, besides their colour.
struct Brush {
  const Texture* texture = nullptr;
  Blend blend = Blend::Normal;
};

/// Draws in two dimensions, in pixels from the bottom left of its target. Geometry may lie
/// anywhere: what is far outside is cut off, and what is not finite is left out.
class Device {
 public:
  /// Accelerated if it can be; with no window, in software.
  explicit Device(SDL_Window* window);

  /// Also lifts the clip. The caller keeps the texture for as long as it draws.
  void SetTarget(const RenderTexture& target);
  Rect TargetBounds() const { return _bounds; }
  void SetClip(Rect clip);

  void Clear(Color color);
  void DrawTriangle(const Brush& brush, const Triangle& triangle);
  /// Stretches `source`, in the texture's pixels, over `place`, whose edges snap to whole pixels.
  void DrawRect(const Brush& brush, Rect source, Rect place, Color color);
  void DrawLine(Vector2 from, Vector2 to, Color color);

  Picture Read(const RenderTexture& source);

  /// Fills the window with `screen`.
  void Present(const RenderTexture& screen);

 private:
  SDL_Texture* Upload(const Texture& texture);
  SDL_Texture* Prepare(const Brush& brush, Pixel tint);
  /// A destroyed texture draws nothing, and nor does the target into itself.
  bool DrawsNothing(const Brush& brush) const;
  /// The target and a margin. The software renderer's work grows with what it is asked to cover.
  Rect Reach() const;

  std::shared_ptr<SDL_Renderer> _renderer;
  Rect _bounds;
  int _targetId = 0;
};

}  // namespace tamrik::render
