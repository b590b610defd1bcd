/*
 * Collects the roots of changed parts and lays each out in one go. `MarkChanged` climbs from the
 * changed object to the root of its part and queues that, if it is active and has a controller.
 * `Layout` then takes the outermost part first and goes on until nothing is pending, including
 * parts that were marked along the way.
 */
#include "platform/canvas/layout/layout_queue.h"

#include <algorithm>

#include "platform/canvas/layout/layout.h"
#include "platform/engine/scene/scene_object.h"

namespace tamrik::canvas {
namespace {

using engine::SceneObject;

LayoutController* FindController(const SceneObject& object, bool ofChildren) {
  for (const auto& component : object.Components()) {
    auto* controller = dynamic_cast<LayoutController*>(component.get());
    if (controller && component->IsRunning() && controller->PlacesChildren() == ofChildren) {
      return controller;
    }
  }
  return nullptr;
}

SceneObject& RootOfPart(SceneObject& object) {
  const engine::Transform* parent = object.GetTransform().Parent();
  return parent && FindController(parent->Owner(), true) ? RootOfPart(parent->Owner()) : object;
}

int DepthOf(const engine::Transform& transform) {
  return transform.Parent() ? 1 + DepthOf(*transform.Parent()) : 0;
}

// The fitter goes first because the group reads the object's size, and the children go last
// because the group has just set theirs.
void Arrange(const SceneObject& object, Axis axis) {
  if (LayoutController* fitter = FindController(object, false)) fitter->Arrange(axis);
  LayoutController* group = FindController(object, true);
  if (!group) return;
  group->Arrange(axis);
  for (const auto& child : object.GetTransform().Children()) {
    if (child->ActiveInHierarchy()) Arrange(*child, axis);
  }
}

}  // namespace

void LayoutQueue::MarkChanged(SceneObject& object) {
  SceneObject& root = RootOfPart(object);
  if (!root.ActiveInHierarchy()) return;
  if (!FindController(root, true) && !FindController(root, false)) return;
  LayoutQueue& queue = engine::GetSystem<LayoutQueue>();
  // Arranging resizes rectangles, which marks their part again. Queuing the part being arranged
  // would keep `Layout` going round in circles.
  if (&root == queue._arranging) return;
  queue._pending.try_emplace({DepthOf(root.GetTransform()), root.InstanceId()}, &root);
}

void LayoutQueue::Flush() {
  if (auto* queue = engine::FindSystem<LayoutQueue>()) queue->Layout();
}

void LayoutQueue::Layout() {
  while (!_pending.empty()) {
    // The entry leaves the map before the work starts, so the loop moves on even if the object is
    // gone.
    const auto marked = _pending.extract(_pending.begin()).mapped().Lock();
    if (!marked) continue;
    // It may have been moved into a group since.
    _arranging = &RootOfPart(*marked);
    Guarded([&] {
      for (const Axis axis : {Horizontal, Vertical}) Arrange(*_arranging, axis);
    });
    _arranging = nullptr;
  }
}

}  // namespace tamrik::canvas
