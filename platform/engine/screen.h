#pragma once

namespace tamrik::engine {

enum class ScreenOrientation { Portrait = 1, LandscapeLeft = 3 };

/// In pixels, counted from the bottom left.
class Screen {
 public:
  static constexpr int longestSide = 16384;

  static int Width();
  static int Height();

  static ScreenOrientation Orientation();
  /// Swaps width and height if they don't suit the orientation.
  static void SetOrientation(ScreenOrientation orientation);

  /// Sets the size, and the orientation that goes with it.
  static void Reset(int width, int height);
};

}  // namespace tamrik::engine
