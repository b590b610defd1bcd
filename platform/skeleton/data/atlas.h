#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace tamrik::render {
class Material;
class Texture;
}  // namespace tamrik::render

namespace tamrik::skeleton {

/// One picture of an atlas.
struct AtlasPage {
  std::string name;
  Vector2 size{};
  std::shared_ptr<render::Texture> texture{};
  std::shared_ptr<render::Material> material{};
};

/// An image packed into a page, perhaps turned and with its empty margins trimmed. In pixels.
struct AtlasRegion {
  std::string name;
  std::shared_ptr<const AtlasPage> page;
  Vector2 corner{};        ///< top left, from the top left of the page
  Vector2 size{};          ///< after trimming and before turning
  Vector2 originalSize{};  ///< before trimming
  Vector2 offset{};        ///< what was trimmed at the left and at the bottom
  int quarterTurns = 0;    ///< counter-clockwise

  /// Where a point of the untrimmed image lies on the page. Both run from 0 to 1, from the top
  /// left.
  Vector2 ToPage(Vector2 point) const;
};

/// Attachments take what they need from a region when they are read and share its page, so regions
/// can be replaced while skeletons that were read from them are in use.
struct Atlas {
  std::vector<AtlasRegion> regions;
};

}  // namespace tamrik::skeleton
