/*
 * Turns key presses into re-skinning calls on the skeleton found in Start.
 */
#include "runtime/skeletal/spine_change.h"

#include "platform/engine/input.h"
#include "platform/engine/scene/scene_object.h"

namespace tamrik {

void SpineChange::Start() { _world = Owner().GetComponent<skeleton::WorldSkeleton>(); }

void SpineChange::Update() {
  // One key acts per update, Q before W before E. The empty shader argument leaves the choice to
  // the default shader.
  if (engine::Input::GetKeyDown("q")) {
    SpineUtil::ReplaceAttachment(_world->GetSkeleton().get(), "hat", "hat", atlas, json, texture,
                                 {});
  } else if (engine::Input::GetKeyDown("w")) {
    SpineUtil::ReplaceSkin(_world->GetSkeleton().get(), "test", skinAtlas, skinJson, skinTexture,
                           {});
  } else if (engine::Input::GetKeyDown("e")) {
    _world->GetSkeleton()->SetSkin("default");
  }
}

}  // namespace tamrik
