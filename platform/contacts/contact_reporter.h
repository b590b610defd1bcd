#pragma once

#include <map>

#include "platform/contacts/listeners.h"

namespace tamrik::contacts {

/// Turns each step's contacts into the events of their entering, staying and leaving.
template <class Vector>
class ContactReporter {
 public:
  struct Pair {
    int first;  ///< The colliders' instance ids, the lower first.
    int second;
    bool isTrigger;

    auto operator<=>(const Pair&) const = default;
  };
  struct Contact {
    std::shared_ptr<Collider<Vector>> first;
    Collision<Vector> seenByFirst;
  };
  using Contacts = std::map<Pair, Contact>;

  /// Exits first; within a phase, in the order in which the colliders were made.
  void Report(Contacts contacts);

 private:
  Contacts _contacts;
};

}  // namespace tamrik::contacts
