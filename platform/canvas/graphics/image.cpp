/*
 * Draws a sprite as nine slices, so that its corners keep their size while the edges and middle
 * stretch. Source and target are cut alike, and each source slice is drawn into its counterpart.
 */
#include "platform/canvas/graphics/image.h"

#include <algorithm>
#include <array>

#include "platform/canvas/graphics/painter.h"

namespace tamrik::canvas {
namespace {

// Proportions of 200 by 100 in a room of 100 by 100 are scaled by 0.5 to 100 by 50, with 25 left
// above and below.
Rect Fitted(Vector2 proportions, Rect room) {
  const Vector2 size =
      proportions * std::min(room.width / proportions.x, room.height / proportions.y);
  const Vector2 corner = room.Min() + (room.Size() - size) / 2.0f;
  return {corner.x, corner.y, size.x, size.y};
}

/// A rectangle cut into three by three by its left, bottom, right and top margins.
class Slices {
 public:
  Slices(Rect whole, Vector4 border)
      : _cuts{whole.Min(), whole.Min() + Vector2(border), whole.Max() - Vector2(border.z, border.w),
              whole.Max()} {}

  /// Neighbours then share their edges to the pixel.
  void Snap(const Painter& painter) {
    for (Vector2& cut : _cuts) cut = painter.Snapped(cut);
  }

  Rect At(int column, int row) const {
    return {_cuts[column].x, _cuts[row].y, _cuts[column + 1].x - _cuts[column].x,
            _cuts[row + 1].y - _cuts[row].y};
  }

 private:
  // Four points on a diagonal: the x of each cuts the columns, the y the rows.
  std::array<Vector2, 4> _cuts;
};

}  // namespace

void Image::Paint(Painter& painter) {
  Rect place = GetRectTransform().GetRect();
  if (!painter.Sees(place)) return;
  if (!IsAlive(sprite)) return painter.DrawRect(BrushOf(nullptr), {}, place, DrawnColor());
  if (preserveAspect) place = Fitted(sprite->Area().Size(), place);

  const Vector4 border = sprite->border;
  // Margins too large for the place shrink together: 20 and 20 in a width of 30 become 15 each. A
  // border of 0 divides to infinity, and the 1 wins.
  const float shrinking =
      std::min({1.0f, place.width / (border.x + border.z), place.height / (border.y + border.w)});
  const Slices from(sprite->Area(), border);
  Slices to(place, border * shrinking);
  to.Snap(painter);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      painter.DrawRect(BrushOf(sprite->texture.get()), from.At(column, row), to.At(column, row),
                       DrawnColor());
    }
  }
}

}  // namespace tamrik::canvas
