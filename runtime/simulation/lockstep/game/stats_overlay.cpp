/*
 * Builds a canvas with one label when the component wakes, then rewrites the label from the
 * engine's statistics after each frame's updates. The canvas is a separate object, so enabling,
 * disabling and destroying are passed on to it by hand.
 */
#include "runtime/simulation/lockstep/game/stats_overlay.h"

#include <fmt/format.h>

#include "platform/canvas/canvas.h"
#include "platform/engine/scene/scene.h"
#include "platform/richtext/text.h"

namespace tamrik {
namespace {

/// Above the game's own interface, below the loading and failure screens.
constexpr int overlayOrder = 20000;

}  // namespace

void StatsOverlay::Awake() {
  _screen = engine::SceneObject::Create("LockstepStats");
  _screen->AddComponent<canvas::Canvas>()->sortingOrder = overlayOrder;
  const auto scaler = _screen->AddComponent<canvas::CanvasScaler>();
  scaler->referenceResolution = {1280, 720};
  scaler->matchWidthOrHeight = 0.5f;

  const auto label = engine::SceneObject::Create("Counters", &_screen->GetTransform())
                         ->AddComponent<richtext::Text>();
  label->fontSize = 16;
  label->color = Color{0.93f, 0.94f, 0.97f, 0.8f};
  auto& place = label->GetRectTransform();
  // Anchors and pivot share the top left corner, so the position below is an inset from it: 12 to
  // the right and 12 down.
  place.Stretch({0, 1}, {0, 1});
  place.SetPivot({0, 1});
  place.SetSizeDelta({240, 120});
  place.SetAnchoredPosition({12, -12});
  _label = label;
}

void StatsOverlay::LateUpdate() {
  const auto engine = lockstep.lock();
  // The overlay holds the engine weakly; once that is gone, the last text stays.
  if (!engine) return;
  const LockstepStats& stats = engine->Stats();
  _text = fmt::format("ping {} ms\nsimulated {}\nmissed {}\npanics {}\nrollbacks {}",
                      stats.ping->averageFormatted(), stats.simulatedFrames->count,
                      stats.missedFrames->count, stats.panic->count, stats.rollback->count);
  if (const auto label = _label.Lock()) label->text = _text;
}

void StatsOverlay::SetShown(bool shown) {
  // The scene may have destroyed the canvas before this component.
  if (_screen && !_screen->IsDestroyed()) _screen->SetActive(shown);
}

void StatsOverlay::OnDestroy() {
  if (_screen && !_screen->IsDestroyed()) engine::Destroy(*_screen);
  _screen = nullptr;
}

}  // namespace tamrik
