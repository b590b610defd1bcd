/*
 * Turns events fed at odd moments into a state that changes once a frame. The feeding calls only
 * queue; `BeginFrame` moves the queues into what the queries read. Keys and text are taken over
 * whole, while touch events can wait in the queue for later frames.
 */
#include "platform/engine/input.h"

#include <algorithm>
#include <deque>
#include <set>
#include <utility>

#include "platform/base/error.h"

namespace tamrik::engine {
namespace {

struct InputState {
  std::vector<Touch> touches;
  std::set<std::string> held, pressed, released;
  std::vector<std::string> strokes;
  std::string typed;

  std::deque<Touch> fedTouches;
  std::vector<std::pair<std::string, bool>> fedKeys;
  std::string fedText;
} input;

/// False if the event must wait a frame, so that a touch's beginning and end are each seen.
bool Apply(const Touch& event) {
  const auto touch = std::ranges::find(input.touches, event.fingerId, &Touch::fingerId);
  if (touch == input.touches.end()) {
    // For a finger that isn't down, anything but a beginning is dropped.
    if (event.phase == TouchPhase::Began) input.touches.push_back(event);
    return true;
  }
  // A tap fed whole before one frame shows as begun in that frame, as ended in the next, and is
  // gone in the third.
  if (touch->phase == TouchPhase::Began || touch->IsOver()) return false;
  if (event.phase == TouchPhase::Began) {
    touch->phase = TouchPhase::Canceled;  // Its end was never reported.
    return false;
  }
  // A move already applied in this frame would be hidden by the end, so the end waits.
  if (event.IsOver() && touch->phase == TouchPhase::Moved) return false;
  // Moves within a frame add up: from x = 0 to 3 and then 5, the delta is 5.
  touch->deltaPosition += event.position - touch->position;
  touch->position = event.position;
  touch->phase = event.phase;
  return true;
}

void AdvanceTouches() {
  // Finished touches have had their frame. Removing them first lets a waiting beginning reuse the
  // finger. The queue then stops at the first event that must wait, even if later ones are for
  // other fingers, which keeps the order.
  std::erase_if(input.touches, [](const Touch& touch) { return touch.IsOver(); });
  for (Touch& touch : input.touches) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {};
  }
  while (!input.fedTouches.empty() && Apply(input.fedTouches.front())) input.fedTouches.pop_front();
}

void AdvanceKeys() {
  input.pressed.clear();
  input.released.clear();
  input.strokes.clear();
  for (const auto& [key, down] : std::exchange(input.fedKeys, {})) {
    if (down) input.strokes.push_back(key);
    // `insert` reports whether the key was up. Down, down, up of "a" in one frame gives two
    // strokes, one press and one release, and leaves the key not held.
    if (down && input.held.insert(key).second) input.pressed.insert(key);
    if (!down && input.held.erase(key)) input.released.insert(key);
  }
  input.typed = std::exchange(input.fedText, {});
}

float Held(const char* key, const char* alternative) {
  return Input::GetKey(key) || Input::GetKey(alternative) ? 1 : 0;
}

}  // namespace

const std::vector<Touch>& Input::Touches() { return input.touches; }
bool Input::GetKey(const std::string& key) { return input.held.contains(key); }
bool Input::GetKeyDown(const std::string& key) { return input.pressed.contains(key); }
bool Input::GetKeyUp(const std::string& key) { return input.released.contains(key); }
const std::vector<std::string>& Input::KeyStrokes() { return input.strokes; }
const std::string& Input::TypedText() { return input.typed; }

float Input::GetAxis(const std::string& axis) {
  // Opposite keys held together cancel out: 1 - 1 = 0.
  if (axis == "Horizontal") return Held("right", "d") - Held("left", "a");
  if (axis == "Vertical") return Held("up", "w") - Held("down", "s");
  throw Error("there is no input axis '{}'", axis);
}

void Input::FeedTouch(int finger, TouchPhase phase, Vector2 position) {
  // Refused here, so that the error reaches the feeder and no NaN gets into later deltas.
  if (!IsFinite(position)) throw Error("a touch needs a finite position");
  input.fedTouches.push_back({finger, phase, position});
}

void Input::FeedKey(std::string key, bool down) {
  input.fedKeys.emplace_back(std::move(key), down);
}
void Input::FeedText(const std::string& text) { input.fedText += text; }
void Input::Reset() { input = {}; }

void Input::BeginFrame() {
  AdvanceTouches();
  AdvanceKeys();
}

}  // namespace tamrik::engine
