/*
 * Makes a skeleton and its animation state from a data asset, animates them and turns them into
 * triangles. `Initialize` makes the two together and `Clear` drops both, so they come and go as a
 * pair. A component calls `StartAnimating` when it is enabled, and a shared clock then advances
 * its state until it stops running. `Draw` goes through the slots in draw order and hands the
 * triangles to the caller's function.
 */
#include "platform/skeleton/components/skeleton_player.h"

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/engine/system.h"
#include "platform/engine/time.h"

namespace tamrik::skeleton {
namespace {

// A page's own material decides the blend of normal slots; `fallback` counts only when the page
// has none.
render::Blend BlendOf(SlotBlend slot, const AtlasPage& page, render::Blend fallback) {
  if (slot == SlotBlend::Normal) return page.material ? page.material->ToBrush().blend : fallback;
  // The device cannot screen; adding is the nearest to it.
  return slot == SlotBlend::Multiply ? render::Blend::Multiply : render::Blend::Additive;
}

}  // namespace

class SkeletonPlayer::Clock final : public engine::System {
 public:
  struct Entry {
    // Sharing the component keeps the object alive, and with it `player`, which points into that
    // same object.
    std::shared_ptr<engine::Component> component;
    SkeletonPlayer* player;
  };

  void Animate() override {
    // By position and only so far: a listener may start other skeletons.
    for (size_t i = 0, count = entries.size(); i < count; ++i) {
      // This refers to the player and not to its entry, so it stays valid if a listener adds an
      // entry and the vector moves its storage.
      SkeletonPlayer& player = *entries[i].player;
      if (entries[i].component->IsRunning() && player.HasSkeleton()) {
        player.GetState()->Advance(engine::Time::Delta());
      }
    }
    // Clearing the flag lets `StartAnimating` add the component again when it is next enabled. One
    // that is switched off and on before this point keeps its single entry.
    std::erase_if(entries, [](const Entry& entry) {
      entry.player->_onClock = entry.component->IsRunning();
      return !entry.player->_onClock;
    });
  }

  std::vector<Entry> entries;
};

void SkeletonPlayer::StartAnimating(engine::Component& component) {
  if (std::exchange(_onClock, true)) return;
  engine::GetSystem<Clock>().entries.push_back({Shared(component), this});
}

void SkeletonPlayer::Initialize(bool overwrite) {
  if (overwrite) Clear();
  // With no data asset nothing is made, which `GetSkeleton` turns into an error.
  if (_skeleton || !IsAlive(skeletonDataAsset)) return;
  if (!GetMaterial()) {
    GetMaterial() = std::make_shared<render::Material>(render::Shader::Find(ShaderName()));
  }
  const SkeletonData& data = *skeletonDataAsset->data;
  _skeleton = std::make_shared<Skeleton>(skeletonDataAsset->data);
  _state = std::make_shared<AnimationState>(_skeleton);

  if (const auto skin = data.FindSkin(initialSkinName)) {
    _skeleton->SetSkin(skin);
    _skeleton->UpdateWorldTransform();
  } else if (!initialSkinName.empty()) {
    LogWarning("the skeleton has no skin '{}' to start with", initialSkinName);
  }
  // The name is looked up first, so an unknown one gives a warning here and not the error that
  // `SetAnimation` raises.
  if (data.FindAnimation(startingAnimation)) {
    _state->SetAnimation(0, startingAnimation, startingLoop);
  } else if (!startingAnimation.empty()) {
    LogWarning("the skeleton has no animation '{}' to start with", startingAnimation);
  }
}

void SkeletonPlayer::Clear() {
  _state.reset();
  _skeleton.reset();
}

std::shared_ptr<Skeleton> SkeletonPlayer::GetSkeleton() {
  Initialize(false);
  if (!_skeleton) throw Error("the skeleton component has no data asset");
  return _skeleton;
}

std::shared_ptr<AnimationState> SkeletonPlayer::GetState() {
  // Called for its effect: it makes the state along with the skeleton, or throws.
  GetSkeleton();
  return _state;
}

std::string SkeletonPlayer::AnimationName() {
  const TrackEntry* entry = HasSkeleton() ? GetState()->GetCurrent(0) : nullptr;
  return entry ? entry->animation->name : "";
}

void SkeletonPlayer::Draw(Color tint, render::Blend blend, const DrawTriangle& drawTriangle) {
  if (!_skeleton) return;
  const float scale = UnitScale();
  for (const int slot : _skeleton->drawOrder) {
    const Attachment* attachment = _skeleton->DrawnIn(slot);
    if (!attachment) continue;
    const AtlasPage& page = *attachment->page;
    const render::Brush brush{page.texture.get(),
                              BlendOf(_skeleton->data->slots[slot].blend, page, blend)};
    const Color color = tint * _skeleton->color * _skeleton->slots[slot].color * attachment->color;
    _vertices.resize(attachment->shape->vertexCount);
    _skeleton->PlaceVertices(slot, _vertices);

    const std::vector<int>& corners = attachment->shape->triangles;
    const auto vertex = [&](size_t corner) {
      const Vector2 uv = attachment->uvs[corners[corner]];
      // The attachment's uvs count from the top of the page, so v is flipped for the vertex: 0.25
      // becomes 0.75.
      return render::Vertex{{_vertices[corners[corner]] * scale, 0}, {uv.x, 1 - uv.y}, color};
    };
    for (size_t first = 0; first < corners.size(); first += 3) {
      drawTriangle(brush, {vertex(first), vertex(first + 1), vertex(first + 2)});
    }
  }
}

}  // namespace tamrik::skeleton
