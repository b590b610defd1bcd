#include "platform/skeleton/pose/skeleton.h"

#include "fuzz/target.h"
#include "platform/render/texture.h"
#include "platform/skeleton/animation/animation_state.h"
#include "platform/skeleton/assets/skeleton_data_asset.h"

namespace tamrik::fuzz {
namespace {

using namespace skeleton;

/// Poses each animation at a few times, in each skin, and places every vertex that is drawn.
void PlayEverything(const std::shared_ptr<SkeletonData>& data) {
  const auto skeleton = std::make_shared<Skeleton>(data);
  AnimationState state(skeleton);
  std::vector<Vector2> vertices;
  for (const auto& skin : data->skins) {
    skeleton->SetSkin(skin);
    for (const auto& animation : data->animations) {
      state.SetAnimation(0, animation->name, true);
      for (const float seconds : {0.0f, 0.4f, 1.7f}) {
        state.Advance(seconds);
        for (const int slot : skeleton->drawOrder) {
          const Attachment* attachment = skeleton->DrawnIn(slot);
          if (!attachment) continue;
          const Shape& shape = *attachment->shape;
          Require(attachment->uvs.size() == static_cast<size_t>(shape.vertexCount),
                  "a drawn attachment has a place on its page for each vertex");
          for (const int corner : shape.triangles) {
            Require(corner >= 0 && corner < shape.vertexCount, "a triangle joins its own vertices");
          }
          vertices.resize(shape.vertexCount);
          skeleton->PlaceVertices(slot, vertices);
        }
        skeleton->GetBounds();
      }
    }
  }
}

}  // namespace

/// Atlas text, a line of "---", and skeleton JSON that is read against the atlas.
void Run(std::string_view input) {
  constexpr std::string_view separator = "\n---\n";
  const size_t split = input.find(separator);
  if (split == input.npos) throw Error("the input has no separator");
  static const auto page = std::make_shared<render::Texture2D>(1, 1);
  const SkeletonDataAsset asset(std::string(input.substr(split + separator.size())),
                                BuildAtlas(input.substr(0, split), {page, page, page}));
  PlayEverything(asset.data);
}

}  // namespace tamrik::fuzz
