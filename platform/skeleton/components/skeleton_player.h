#pragma once

#include <functional>

#include "platform/engine/scene/component.h"
#include "platform/render/material.h"
#include "platform/skeleton/animation/animation_state.h"
#include "platform/skeleton/assets/skeleton_data_asset.h"
#include "platform/skeleton/pose/skeleton.h"

namespace tamrik::skeleton {

/// What the world and interface skeleton components have in common: a skeleton made from a data
/// asset, animated by game time while the component runs.
class SkeletonPlayer {
 public:
  /// Makes the skeleton and its animation state; with `overwrite`, even if there are some. Their
  /// successors have none of their colour, flips, tracks or listeners.
  void Initialize(bool overwrite);
  /// Drops both, until they are next needed.
  void Clear();

  bool HasSkeleton() const { return _skeleton || IsAlive(skeletonDataAsset); }
  /// These initialise it if need be, and fail if there is no data asset.
  std::shared_ptr<Skeleton> GetSkeleton();
  std::shared_ptr<AnimationState> GetState();

  /// Of the animation on track 0; empty if there is none.
  std::string AnimationName();

  /// How many of the object's own units one of the skeleton's covers.
  virtual float UnitScale() const = 0;
  virtual std::shared_ptr<render::Material>& GetMaterial() = 0;
  /// The name of the shader that it is drawn with by default.
  virtual const char* ShaderName() const = 0;

  // What `Initialize` starts from. Names may be empty; one that the data lacks is a warning.
  std::shared_ptr<SkeletonDataAsset> skeletonDataAsset;
  std::string initialSkinName;
  std::string startingAnimation;
  bool startingLoop = true;

 protected:
  using DrawTriangle = std::function<void(const render::Brush&, const render::Triangle&)>;

  ~SkeletonPlayer() = default;

  /// Has this animated for as long as `component`, which it is a part of, keeps running.
  void StartAnimating(engine::Component& component);

  /// From back to front, in the object's own space. `blend` is for what has none of its own.
  void Draw(Color tint, render::Blend blend, const DrawTriangle& drawTriangle);

 private:
  class Clock;

  std::shared_ptr<Skeleton> _skeleton;
  std::shared_ptr<AnimationState> _state;
  std::vector<Vector2> _vertices;  ///< Kept from one drawing to the next for its storage.
  bool _onClock = false;
};

}  // namespace tamrik::skeleton
