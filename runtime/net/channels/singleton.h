#pragma once

#include <memory>

#include "platform/base/log.h"
#include "platform/lua/type.h"

namespace tamrik {

/// A plain singleton, made on first use, without a scene object. Main thread only.
template <class T>
class Singleton : public std::enable_shared_from_this<T> {
 public:
  virtual ~Singleton() = default;

  static T& Instance() {
    if (!_instance) _instance = std::make_shared<T>();
    return *_instance;
  }

  static bool HasInstance() { return _instance != nullptr; }

  static void DestroyInstance() {
    if (!_instance) return;
    LogInfo("Destroying instance of {}", lua::TypeOf<T>().ShortName());
    // Held here: disposing clears the slot.
    const std::shared_ptr<T> instance = _instance;
    instance->Dispose();
    _instance.reset();
  }

  /// Clears the slot, if this is the instance in it. An override calls this last.
  virtual void Dispose() {
    if (_instance.get() == this) _instance.reset();
  }

 private:
  static inline std::shared_ptr<T> _instance;
};

}  // namespace tamrik
