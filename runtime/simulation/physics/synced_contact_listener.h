#pragma once

#include <memory>

namespace tamrik {

struct TSCollision;
struct TSCollision2D;

enum class SyncedContact {
  CollisionEnter,
  CollisionStay,
  CollisionExit,
  TriggerEnter,
  TriggerStay,
  TriggerExit
};

/// A component that is also one of these hears of the synchronised contacts of its scene object.
class SyncedContactListener {
 public:
  virtual void OnSyncedContact(SyncedContact kind, const std::shared_ptr<TSCollision>& record) = 0;
  virtual void OnSyncedContact(SyncedContact kind,
                               const std::shared_ptr<TSCollision2D>& record) = 0;

 protected:
  ~SyncedContactListener() = default;
};

}  // namespace tamrik
