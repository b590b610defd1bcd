#pragma once

#include "platform/engine/scene/scene.h"
#include "platform/lua/type.h"

namespace tamrik {

/// The object that the services' own objects are put under.
constexpr const char* singletonHolderName = "TamrikMonoSingleton";

/// Finds the active holder, or makes one.
engine::Transform& SingletonHolder();

/// The base of a service: a component of which there is one, reached through `Instance`.
template <class T>
class MonoSingleton : public engine::Component {
 public:
  /// The registered component; else one that is in the scene; else a new one under the holder.
  static T& Instance() {
    if (!mInstance) mInstance = engine::Scene::Current().FindComponent<T>();
    if (!mInstance) {
      const auto object = engine::SceneObject::Create(std::string(lua::TypeOf<T>().ShortName()));
      mInstance = object->template AddComponent<T>();
      object->GetTransform().SetParent(&SingletonHolder());
    }
    return *mInstance;
  }

  /// The registered component, without making one; null if there is none.
  static std::shared_ptr<T> Existing() { return mInstance.Lock(); }

  virtual void Dispose() {}

  void DestroySelf() {
    Dispose();
    mInstance = nullptr;
    engine::Destroy(Owner());
  }

 protected:
  void Awake() override { OnInit(); }

  /// An override calls this first.
  virtual void OnInit() {
    LogInfo("MonoSingleton.OnInit .");
    if (!mInstance) mInstance = static_cast<T*>(this);
  }

 private:
  static inline Ref<T> mInstance;
};

}  // namespace tamrik
