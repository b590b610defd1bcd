/*
 * Holds one screen size and orientation for the whole program and keeps the two in agreement.
 */
#include "platform/engine/screen.h"

#include <utility>

#include "platform/base/error.h"

namespace tamrik::engine {
namespace {

int width = 1280;
int height = 720;
ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;

}  // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }
ScreenOrientation Screen::Orientation() { return orientation; }

void Screen::SetOrientation(ScreenOrientation wanted) {
  orientation = wanted;
  // From 1280 by 720, Portrait gives 720 by 1280; asking for it again changes nothing.
  if ((wanted == ScreenOrientation::Portrait) != (width < height)) std::swap(width, height);
}

void Screen::Reset(int newWidth, int newHeight) {
  if (newWidth < 1 || newHeight < 1 || newWidth > longestSide || newHeight > longestSide) {
    throw Error("a screen cannot be {} by {} pixels", newWidth, newHeight);
  }
  width = newWidth;
  height = newHeight;
  // A square screen counts as Portrait.
  orientation = width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

}  // namespace tamrik::engine
