#pragma once

#include "platform/physics2d/world_settings.h"
#include "platform/physics2d/world_state.h"

namespace tamrik::physics2d {

/// Keeps the world's contacts in step with where its bodies are.
class ContactTracker {
 public:
  ContactTracker(WorldState& state, const WorldSettings& settings)
      : _state(state), _settings(settings) {}

  /// Adds a contact for each new pair of the broad phase. References to contacts do not survive it.
  void AddNew();

  /// Drops the contacts that have come apart or are no longer wanted, and refreshes the others.
  void UpdateAll();

  /// Finds where the sides touch now. It wakes them if they begin or cease to.
  void Refresh(Contact& contact);

 private:
  Contact::Side SideOf(int proxyId) const;
  bool IsWanted(const Contact& contact) const;
  bool IsKeptApartByJoint(int idA, int idB) const;
  bool Update(Contact& contact);

  WorldState& _state;
  const WorldSettings& _settings;
};

}  // namespace tamrik::physics2d
