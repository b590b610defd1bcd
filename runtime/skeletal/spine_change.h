#pragma once

#include "runtime/skeletal/spine_util.h"

namespace tamrik {

/// Lets a developer try re-skinning on the world skeleton of its object. Q replaces the attachment
/// "hat" of the slot "hat", W adds and selects the skin "test", and E selects the skin "default".
class SpineChange final : public engine::Component {
 public:
  SpineUtil::Text atlas, json;
  SpineUtil::Texture texture;
  SpineUtil::Text skinAtlas, skinJson;
  SpineUtil::Texture skinTexture;

 private:
  void Start() override;
  void Update() override;

  Ref<skeleton::WorldSkeleton> _world;
};

}  // namespace tamrik
