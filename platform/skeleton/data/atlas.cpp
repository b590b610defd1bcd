/*
 * Takes a point of an image to its page by applying the trim, the turns and the region's corner,
 * in that order.
 */
#include "platform/skeleton/data/atlas.h"

namespace tamrik::skeleton {

Vector2 AtlasRegion::ToPage(Vector2 point) const {
  // `offset.y` counts from the bottom: of 100 pixels with 60 kept and 10 trimmed below, 30 went at
  // the top.
  const Vector2 trimmedAway{offset.x, originalSize.y - size.y - offset.y};
  Vector2 pixel = point * originalSize - trimmedAway;
  Vector2 extent = size;
  for (int turn = 0; turn < quarterTurns; ++turn) {
    // With a width of 10, the top right corner (10, 0) goes to (0, 0), the top left.
    pixel = {pixel.y, extent.x - pixel.x};
    extent = {extent.y, extent.x};
  }
  return (corner + pixel) / page->size;
}

}  // namespace tamrik::skeleton
