#pragma once

#include <memory>

#include "platform/render/texture.h"

namespace tamrik::richtext {

struct AtlasRegion {
  std::shared_ptr<render::Texture2D> texture;
  Rect rect;
};

/// Packs small pictures into textures, row by row. A page lives for as long as its regions do.
class GlyphAtlas {
 public:
  AtlasRegion Add(const render::Picture& picture);

  /// It has made so many pages that its owner should drop all regions and start again.
  bool IsFull() const { return _pageCount > 16; }

 private:
  std::shared_ptr<render::Texture2D> _page;
  int _pageCount = 0;
  int _x = 0, _rowBottom = 0, _rowHeight = 0;
};

}  // namespace tamrik::richtext
