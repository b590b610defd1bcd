/*
 * Numbers objects and runs their destruction, which happens once even if `TearDown` calls back
 * into it.
 */
#include "platform/base/object.h"

#include <atomic>

#include "platform/base/error.h"
#include "platform/base/scope_exit.h"

namespace tamrik {

Object::Object() {
  static std::atomic<int> lastInstanceId;
  _instanceId = ++lastInstanceId;
}

void Object::DestroyNow() {
  if (_beingDestroyed) return;
  _beingDestroyed = true;
  // Declared before `mark` and so released after it: the flag is set, even when `TearDown` throws,
  // while the object still exists.
  const auto keepAlive = weak_from_this().lock();
  const ScopeExit mark = [this] { _destroyed = true; };
  TearDown();
}

void ThrowMissingObject() { throw Error("the object is missing or has been destroyed"); }

}  // namespace tamrik
