#include "runtime/simulation/physics/components/synced_collider.h"

#include "platform/engine/scene/scene_object.h"
#include "runtime/simulation/physics/world_manager.h"

namespace tamrik {

bool SyncedCollider::HasBody() const { return _manager && _manager->HoldsBody(_bodyId); }

void SyncedCollider::SetSurface(const BodySurface& surface) {
  if (HasBody()) return WriteSurface(surface);
  _surface = surface;
}

void SyncedCollider::OnDestroy() {
  if (_manager) _manager->RemoveBody(*this);
}

// Asked for every contact of every step, where a search among the components would show.
bool SyncedCollider::IsHeard() {
  const auto& components = Owner().Components();
  const std::pair present(components.size(), components.back()->InstanceId());
  if (std::exchange(_componentsSeen, present) != present) {
    _isHeard = Owner().GetComponent<SyncedContactListener>() != nullptr;
  }
  return _isHeard;
}

}  // namespace tamrik
