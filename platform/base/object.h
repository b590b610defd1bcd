#pragma once

#include <memory>
#include <string>

namespace tamrik {

/// The root of what the engine can destroy: scene objects, components and assets.
///
/// Objects are shared-owned and carry a destroyed flag. A reference to a destroyed object stays
/// safe to hold and to test; using its engine side is an error. Main thread only.
class Object : public std::enable_shared_from_this<Object> {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  virtual const std::string& Name() const { return _name; }
  virtual void SetName(std::string name) { _name = std::move(name); }

  /// Unique within the process, and never 0.
  int InstanceId() const { return _instanceId; }

  bool IsDestroyed() const { return _destroyed; }

  /// Destroys the object before returning. Most callers want `engine::Destroy`, which waits for the
  /// end of the frame.
  void DestroyNow();

 protected:
  /// Lets go of the engine side. Runs once, while the object still counts as alive.
  virtual void TearDown() {}

  /// From the start of `TearDown` on.
  bool IsBeingDestroyed() const { return _beingDestroyed; }

 private:
  std::string _name;
  int _instanceId;
  bool _beingDestroyed = false;
  bool _destroyed = false;
};

/// A share in an object that is known by reference.
template <class T>
std::shared_ptr<T> Shared(T& object) {
  return std::shared_ptr<T>(object.shared_from_this(), &object);
}

template <class T>
bool IsAlive(const std::shared_ptr<T>& object) {
  return object && !object->IsDestroyed();
}

[[noreturn]] void ThrowMissingObject();

/// A reference that does not keep its object: false, and an error to follow, once the object is
/// destroyed. Components refer to each other and to scene objects through these.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object) _object = Shared(*object);
  }
  template <std::derived_from<T> Derived>
  Ref(const std::shared_ptr<Derived>& object) : _object(object) {}

  /// Null if there is none or it is destroyed.
  std::shared_ptr<T> Lock() const {
    auto object = _object.lock();
    if (!IsAlive(object)) return nullptr;
    return object;
  }

  explicit operator bool() const { return Lock() != nullptr; }
  bool operator==(const Ref& other) const { return Lock() == other.Lock(); }

  /// Keeps the object for the rest of the expression.
  std::shared_ptr<T> operator->() const {
    auto object = Lock();
    if (!object) ThrowMissingObject();
    return object;
  }
  T& operator*() const { return *operator->(); }

 private:
  std::weak_ptr<T> _object;
};

}  // namespace tamrik
