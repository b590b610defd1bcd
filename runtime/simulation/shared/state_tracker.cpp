/*
 * Keeps one list of savers, each tied to an owner's life. A snapshot runs them to collect
 * restorers, and runs those when state must go back; both passes skip dead owners.
 */
#include "runtime/simulation/shared/state_tracker.h"

namespace tamrik {
namespace {

struct Tracked {
  std::weak_ptr<const void> owner;
  StateTracker::Saver save;
};

std::vector<Tracked> tracked;

void ForgetOrphans() {
  std::erase_if(tracked, [](const Tracked& state) { return state.owner.expired(); });
}

}  // namespace

void StateTracker::Snapshot::Save() {
  _pieces.clear();
  ForgetOrphans();
  for (const Tracked& state : tracked) {
    // The lock keeps the owner alive while its saver reads from it; the piece itself holds the
    // owner only weakly.
    if (const auto owner = state.owner.lock()) _pieces.push_back({owner, state.save()});
  }
}

void StateTracker::Snapshot::Restore() const {
  for (const Piece& piece : _pieces) {
    if (const auto owner = piece.owner.lock()) piece.restore();
  }
}

void StateTracker::AddTracking(std::weak_ptr<const void> owner, Saver save) {
  // A game without rollbacks never saves, and would otherwise collect orphans without end.
  if (tracked.size() == tracked.capacity()) ForgetOrphans();
  // The list is swept just when it is full, so most additions cost no search.
  tracked.push_back({std::move(owner), std::move(save)});
}

void StateTracker::CleanUp() { tracked.clear(); }

}  // namespace tamrik
