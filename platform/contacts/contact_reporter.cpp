/*
 * Compares each step's contacts with those of the step before and tells both sides what has
 * changed. A pair only in the old map exits, one only in the new map enters, and one in both
 * stays. `TellSide` passes each event to the collider's object and then to its body's.
 */
#include "platform/contacts/contact_reporter.h"

#include <utility>

#include "platform/contacts/settings.h"
#include "platform/engine/scene/scene_object.h"

namespace tamrik::contacts {
namespace {

template <class Vector>
void TellSide(const Collider<Vector>& own, Phase phase, bool isTrigger,
              const Collision<Vector>& collision) {
  const auto tell = [&](const engine::SceneObject& object) {
    object.Notify<ContactListener<Vector>>([&](ContactListener<Vector>& listener) {
      isTrigger ? listener.OnTrigger(phase, collision.collider)
                : listener.OnCollision(phase, collision);
    });
  };
  // A destroyed collider's side hears nothing, while the other side is still told of the exit.
  if (own.IsDestroyed()) return;
  const auto object = Shared(own.Owner());
  const auto body = own.AttachedRigidbody();
  tell(*object);
  // The body is checked after the first call, whose listeners may have destroyed it. A body on the
  // collider's own object isn't told twice.
  if (IsAlive(body) && &body->Owner() != object.get()) tell(body->Owner());
}

bool ReportsStoppedColliders(const Settings<Vector2>& settings) {
  return settings.callbacksOnDisable;
}
bool ReportsStoppedColliders(const Settings<Vector3>&) { return true; }

}  // namespace

template <class Vector>
void ContactReporter<Vector>::Report(Contacts contacts) {
  const auto tell = [](Phase phase, const Pair& pair, const Contact& contact) {
    const Collision<Vector>& seen = contact.seenByFirst;
    TellSide(*contact.first, phase, pair.isTrigger, seen);
    // The second side gets the same point, with the velocity and the normal turned round.
    TellSide(*seen.collider, phase, pair.isTrigger,
             {contact.first, -seen.relativeVelocity, seen.point, -seen.normal});
  };

  const Contacts before = std::exchange(_contacts, std::move(contacts));
  for (const auto& [pair, contact] : before) {
    // `isTrigger` is part of the key, so a collider that becomes a trigger while touching exits
    // one pair and enters another.
    if (_contacts.contains(pair)) continue;
    const bool bothRun = contact.first->IsRunning() && contact.seenByFirst.collider->IsRunning();
    if (bothRun || ReportsStoppedColliders(Physics<Vector>::settings))
      tell(Phase::Exit, pair, contact);
  }
  for (const auto& [pair, contact] : _contacts)
    tell(before.contains(pair) ? Phase::Stay : Phase::Enter, pair, contact);
}

template class ContactReporter<Vector2>;
template class ContactReporter<Vector3>;

}  // namespace tamrik::contacts
