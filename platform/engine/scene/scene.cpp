#include "platform/engine/scene/scene.h"

#include <utility>

#include "platform/base/error.h"

namespace tamrik::engine {
namespace {

SceneObject* Search(SceneObject& object, const std::function<SceneObject*(SceneObject&)>& search) {
  if (!object.ActiveInHierarchy()) return nullptr;
  if (SceneObject* found = search(object)) return found;
  for (const auto& child : object.GetTransform().Children()) {
    if (SceneObject* found = Search(*child, search)) return found;
  }
  return nullptr;
}

constexpr size_t prefetchDistance = 6;

/// Components lie all over the heap. Their first few cache lines hold what an update reads.
void Prefetch(const Component& component) {
  const auto address = reinterpret_cast<uintptr_t>(&component);
  for (int line = 0; line < 4; ++line)
    __builtin_prefetch(reinterpret_cast<void*>(address + 64 * line));
}

}  // namespace

std::vector<std::shared_ptr<SceneObject>> Scene::Roots() const {
  std::vector<std::shared_ptr<SceneObject>> roots;
  for (const auto& entry : _roots) roots.push_back(entry.second);
  return roots;
}

std::vector<std::shared_ptr<SceneObject>> Scene::ActiveObjects() const {
  std::vector<std::shared_ptr<SceneObject>> objects;
  FindActive([&](SceneObject& object) {
    objects.push_back(Shared(object));
    return nullptr;
  });
  return objects;
}

std::shared_ptr<SceneObject> Scene::FindActive(
    const std::function<SceneObject*(SceneObject&)>& search) const {
  for (const auto& entry : _roots) {
    if (SceneObject* found = Search(*entry.second, search)) return Shared(*found);
  }
  return nullptr;
}

void Scene::AddRoot(std::shared_ptr<SceneObject> root) {
  if (_closed) throw Error("the engine is unloading");
  _roots.emplace(root->InstanceId(), root);
}

void Scene::RemoveRoot(const SceneObject& root) { _roots.erase(root.InstanceId()); }

void Scene::Enlist(Component& component) {
  if (!component._started) return _starting.push_back(Shared(component));
  for (const UpdatePhase phase : {UpdatePhase::Fixed, UpdatePhase::Frame, UpdatePhase::Late}) {
    if (component._wantedUpdates & ~component._listedUpdates & Component::Bit(phase)) {
      component._listedUpdates |= Component::Bit(phase);
      _updating[static_cast<size_t>(phase)].push_back({Shared(component), {}});
      Component::DirectUpdatesChanged();
    }
  }
}

void Scene::RunStarts() {
  while (!_starting.empty()) {
    for (const auto& component : std::exchange(_starting, {})) {
      if (!component->_running || std::exchange(component->_started, true)) continue;
      Enlist(*component);
      Guarded([&] { component->Start(); });
    }
  }
}

[[gnu::hot]] void Scene::RunUpdates(UpdatePhase phase) {
  constexpr void (Component::*events[])() = {&Component::FixedUpdate, &Component::Update,
                                             &Component::LateUpdate};
  const auto event = events[static_cast<size_t>(phase)];
  const uint8_t bit = Component::Bit(phase);
  std::vector<Listed>& listed = _updating[static_cast<size_t>(phase)];
  uint64_t& readAt = _directUpdatesAt[static_cast<size_t>(phase)];
  const uint64_t changes = Component::_directUpdateChanges;
  const bool read = readAt == changes;

  bool anyLeft = false;
  // By position and only so far: those that join meanwhile get their first update the next time.
  // Until an update changes anything, each runs directly, its direct update read first if needed;
  // after that, the rest are called as components.
  for (size_t i = 0, count = listed.size(); i < count; ++i) {
    if (read && Component::_directUpdateChanges == changes && listed[i].direct.call.link) {
      // A run of them at once, up to the first that fails, changes anything or runs otherwise.
      size_t at = i;
      const bool ran = Guarded([&] {
        try {
          lua::TableCall::RunEach(&listed.front().direct.call, sizeof(Listed), count, at,
                                  Component::_directUpdateChanges, changes);
        } catch (...) {
          const DirectUpdate& direct = listed[at].direct;
          if (direct.fail) direct.fail(direct.owner);
          throw;
        }
      });
      i = ran ? at - 1 : at;
      continue;
    }
    if (Component::_directUpdateChanges == changes) {
      if (!read) {
        if (i + prefetchDistance < count) Prefetch(*listed[i + prefetchDistance].component);
        listed[i].direct = DirectUpdateOf(*listed[i].component, phase);
      }
      if (listed[i].direct.call.link) {
        // By position again after the call: the list may grow while it runs.
        Guarded([&] {
          try {
            listed[i].direct.call.Run();
          } catch (...) {
            const DirectUpdate& direct = listed[i].direct;
            if (direct.fail) direct.fail(direct.owner);
            throw;
          }
        });
        continue;
      }
    }
    if (i + prefetchDistance < count) Prefetch(*listed[i + prefetchDistance].component);
    Component& component = *listed[i].component;
    if (component._running && (component._wantedUpdates & bit)) {
      Guarded([&] { (component.*event)(); });
    } else {
      component._listedUpdates &= ~bit;
      const auto leaving = std::move(listed[i].component);
      anyLeft = true;
    }
  }
  if (Component::_directUpdateChanges == changes) readAt = changes;
  if (anyLeft) std::erase_if(listed, [](const Listed& entry) { return !entry.component; });
}

DirectUpdate Scene::DirectUpdateOf(const Component& component, UpdatePhase phase) {
  const bool runs = component._running && (component._wantedUpdates & Component::Bit(phase));
  return runs ? component.DirectUpdateOf(phase) : DirectUpdate{};
}

void Scene::RunDestroys() {
  while (!_doomed.empty()) {
    for (const auto& object : std::exchange(_doomed, {})) Guarded([&] { object->DestroyNow(); });
  }
}

void Scene::AnnouncePause(bool paused) {
  for (const auto& object : ActiveObjects()) {
    object->Notify<Component>([&](Component& component) { component.OnApplicationPause(paused); });
  }
}

void Scene::AnnounceFocus(bool focused) {
  for (const auto& object : ActiveObjects()) {
    object->Notify<Component>([&](Component& component) { component.OnApplicationFocus(focused); });
  }
}

void Scene::DestroyAll() {
  // Newest first, so that a game's objects still find the services and the first scene's objects.
  // What their destroy work creates goes too, but only for a few rounds: it could go on for ever.
  for (int round = 0; !_roots.empty(); ++round) {
    _closed = round >= 3;
    const auto roots = Roots();
    _doomed.insert(_doomed.end(), roots.rbegin(), roots.rend());
    RunDestroys();
  }
  _closed = true;
  RunDestroys();
}

void Destroy(Object& object) {
  if (object.IsDestroyed()) return;
  if (dynamic_cast<Transform*>(&object)) throw Error("a transform goes only with its object");
  Scene::Current()._doomed.push_back(Shared(object));
}

}  // namespace tamrik::engine
