/*
 * Turns the enabled flag, the owner's activity and destruction into wake, enable and disable
 * events. Each such change goes through Refresh, which compares the flags with the state last
 * announced and enlists a component that begins to run with the scene. Routines are held here so
 * that they end with the object's activity.
 */
#include "platform/engine/scene/component.h"

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/engine/routines/routine.h"
#include "platform/engine/scene/scene.h"

namespace tamrik::engine {

const std::string& Component::Name() const { return _owner ? _owner->Name() : Object::Name(); }

void Component::SetName(std::string name) { Owner().SetName(std::move(name)); }

SceneObject& Component::Owner() const {
  if (!_owner) throw Error("the component has been destroyed, or is on no object");
  return *_owner;
}

Transform& Component::GetTransform() const { return Owner().GetTransform(); }

void Component::SetEnabled(bool enabled) {
  _enabled = enabled;
  Refresh();
}

void Component::WantUpdates(UpdatePhase phase, bool wanted) {
  // Leaving the Frame phase turns 0b111 into 0b101.
  const uint8_t updates = wanted ? _wantedUpdates | Bit(phase) : _wantedUpdates & ~Bit(phase);
  if (std::exchange(_wantedUpdates, updates) != updates) DirectUpdatesChanged();
  if (wanted && _running && _started) Scene::Current().Enlist(*this);
}

void Component::Refresh() {
  // Awake may change the flags and so come back here; the outer call reads them afresh once Awake
  // returns.
  if (_waking) return;
  // An event may drop the last other reference to this component.
  const auto keepAlive = weak_from_this().lock();
  const auto isActive = [this] {
    return _owner && _owner->ActiveInHierarchy() && !IsBeingDestroyed();
  };

  if (!_awake && isActive()) {
    _awake = _waking = true;
    Guarded([this] { Awake(); });
    _waking = false;
  }
  if (!isActive()) StopAllRoutines();

  const bool shouldRun = _enabled && isActive();
  // Stored before the event runs, so that a nested Refresh from OnEnable or OnDisable sees the new
  // state and does not announce it twice.
  if (std::exchange(_running, shouldRun) == shouldRun) return;
  DirectUpdatesChanged();
  if (shouldRun) Scene::Current().Enlist(*this);
  Guarded([&] { shouldRun ? OnEnable() : OnDisable(); });
}

Routine Component::StartRoutine(Routine routine) {
  if (!routine.GetTask()) throw Error("there is no routine to start");
  if (!Owner().ActiveInHierarchy() || IsBeingDestroyed()) {
    throw Error("a routine cannot be started on the inactive object '{}'", Name());
  }
  if (routine.GetTask()->HasStarted()) throw Error("the routine has been started before");
  // Only when the list is about to grow, which keeps starting many routines linear.
  if (_routines.size() == _routines.capacity()) {
    std::erase_if(_routines, [](const auto& task) { return task->IsDone(); });
  }
  // Listed before it starts, so that a routine which deactivates its own object in its first
  // stretch is still found and stopped.
  _routines.push_back(routine.GetTask());
  routine.Start();
  return routine;
}

void Component::StopAllRoutines() {
  for (const auto& task : std::exchange(_routines, {})) task->Stop();
}

void Component::TearDown() {
  Refresh();
  if (_awake) Guarded([this] { OnDestroy(); });
  StopAllRoutines();
  if (!_owner) return;
  // Name() falls back on this copy once the owner is gone.
  Object::SetName(_owner->Name());
  std::exchange(_owner, nullptr)->Detach(*this);
}

}  // namespace tamrik::engine
