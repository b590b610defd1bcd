#pragma once

#include <string_view>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/skeleton/components/interface_skeleton.h"
#include "runtime/skeletal/spine_manager.h"

/// How `SpineManager` finds the components of the object that a script names.
namespace tamrik::spine_target {

using Target = SpineManager::Target;

template <class Component>
Component& Require(Target spine, std::string_view what) {
  const auto component = spine->GetComponent<Component>();
  if (!component) throw Error("'{}' has no {}", spine->Name(), what);
  return *component;
}

inline skeleton::WorldSkeleton& World(Target spine) {
  return Require<skeleton::WorldSkeleton>(spine, "world skeleton");
}

inline skeleton::InterfaceSkeleton& Interface(Target spine) {
  return Require<skeleton::InterfaceSkeleton>(spine, "interface skeleton");
}

/// Null unless the object is alive and has a world skeleton with data.
inline skeleton::WorldSkeleton* FindWorld(Target spine) {
  const auto world = spine ? spine->GetComponent<skeleton::WorldSkeleton>() : nullptr;
  return world && world->HasSkeleton() ? world.get() : nullptr;
}

/// Does the work if the object is alive, and logs its failure behind `heading`.
template <class Work>
void Attempt(Target spine, std::string_view heading, Work work) {
  try {
    if (spine) work();
  } catch (const Error& failure) {
    LogInfo("{}{}", heading, failure.what());
  }
}

}  // namespace tamrik::spine_target
