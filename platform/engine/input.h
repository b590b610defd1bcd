#pragma once

#include <string>
#include <vector>

#include "platform/base/math.h"

namespace tamrik::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position{};
  Vector2 deltaPosition{};  ///< Since the last frame.

  bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// Touches and keys as they stand in this frame. What is fed in shows from the next frame on.
/// Keys go by their lower-case names: "a", "left", "space", "return", "backspace".
class Input {
 public:
  /// In the order the fingers came down. A touch is listed as begun, and as over, for one frame
  /// each.
  static const std::vector<Touch>& Touches();

  static bool GetKey(const std::string& key);
  static bool GetKeyDown(const std::string& key);
  static bool GetKeyUp(const std::string& key);
  /// The keys that went down or repeated in this frame, in order.
  static const std::vector<std::string>& KeyStrokes();
  static const std::string& TypedText();

  /// "Horizontal" or "Vertical": -1, 0 or 1, from the arrow keys and W, A, S and D.
  static float GetAxis(const std::string& axis);

  static void FeedTouch(int finger, TouchPhase phase, Vector2 position);
  static void FeedKey(std::string key, bool down);
  static void FeedText(const std::string& text);

  // The frame loop's.
  static void Reset();
  static void BeginFrame();
};

}  // namespace tamrik::engine
