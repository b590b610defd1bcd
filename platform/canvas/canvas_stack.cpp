/*
 * Draws the running canvases and finds the graphic under a point. Both go through
 * `ForEachGraphic`, which sorts the canvases and walks each root's hierarchy from back to front,
 * passing each graphic with the clip that the masks above it leave. The display's overlay callback
 * starts `Paint`, which lays out first so that sizes are current.
 */
#include "platform/canvas/canvas_stack.h"

#include <algorithm>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphics/graphic.h"
#include "platform/canvas/graphics/painter.h"
#include "platform/canvas/graphics/rect_mask.h"
#include "platform/canvas/input/event_system.h"
#include "platform/canvas/layout/layout_queue.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/screen.h"
#include "platform/render/display.h"

namespace tamrik::canvas {
namespace {

// `clip` is passed by value, so a mask narrows it for its own object and those below, not for
// siblings.
template <class Visit>
void Walk(const engine::SceneObject& object, Rect clip, const Visit& visit) {
  if (!object.ActiveInHierarchy()) return;
  if (const auto mask = object.GetComponent<RectMask>(); mask && mask->IsRunning()) {
    const Rect area = mask->GetRectTransform().GetRect();
    clip = Intersection(clip, BoundsOf(area, object.GetTransform().LocalToWorld()));
    // Nothing below could be seen, so the whole branch is skipped.
    if (clip.IsEmpty()) return;
  }
  // By position: a graphic that has lost its rectangle transform adds another.
  for (size_t i = 0; i < object.Components().size(); ++i) {
    auto* graphic = dynamic_cast<Graphic*>(object.Components()[i].get());
    if (graphic && graphic->IsRunning()) visit(*graphic, clip);
  }
  for (const auto& child : object.GetTransform().Children()) Walk(*child, clip, visit);
}

}  // namespace

CanvasStack::CanvasStack() {
  render::Display::Get().overlay = [this](render::Device& device) { Paint(device); };
  EventSystem::Get();
}

// The callback holds `this`, so it must not outlast the stack.
CanvasStack::~CanvasStack() { render::Display::Get().overlay = nullptr; }

void CanvasStack::Layout() {
  for (Canvas* canvas : _canvases) canvas->FitScreen();
  LayoutQueue::Flush();
}

std::shared_ptr<engine::SceneObject> CanvasStack::Raycast(Vector2 screen) const {
  engine::SceneObject* topmost = nullptr;
  ForEachGraphic([&](Graphic& graphic, Rect clip) {
    if (!graphic.raycastTarget || !clip.Contains(screen)) return;
    RectTransform& rect = graphic.GetRectTransform();
    const auto local = rect.ScreenToLocalPoint(screen);
    const Vector3 scale = graphic.GetTransform().LossyScale();
    // A zero scale leaves no area to touch. Later hits overwrite earlier ones, so the walk runs to
    // its end and the topmost remains.
    if (local && scale.x * scale.y != 0 && rect.GetRect().Contains(*local)) {
      topmost = &graphic.Owner();
    }
  });
  return topmost ? Shared(*topmost) : nullptr;
}

void CanvasStack::Paint(render::Device& device) {
  Layout();
  Rect deviceClip = device.TargetBounds();
  ForEachGraphic([&](Graphic& graphic, Rect clip) {
    // `exchange` stores the new clip and compares the old, so a run of graphics with one clip sets
    // it at most once.
    if (std::exchange(deviceClip, clip) != clip) device.SetClip(clip);
    Painter painter(device, graphic.GetTransform().LocalToWorld(), clip);
    Guarded([&] { graphic.Paint(painter); });
  });
}

void CanvasStack::ForEachGraphic(const Visit& visit) const {
  // A copy, as sorting may not alter the member in a const method.
  std::vector<Canvas*> canvases = _canvases;
  std::ranges::sort(canvases, {}, [](const Canvas* canvas) {
    return std::pair(canvas->sortingOrder, canvas->InstanceId());
  });
  const Rect screen{0, 0, static_cast<float>(engine::Screen::Width()),
                    static_cast<float>(engine::Screen::Height())};
  for (const Canvas* canvas : canvases) {
    if (canvas->IsRoot()) Walk(canvas->Owner(), screen, visit);
  }
}

}  // namespace tamrik::canvas
