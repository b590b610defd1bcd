#include "platform/richtext/glyph_atlas.h"

#include <algorithm>

namespace tamrik::richtext {

AtlasRegion GlyphAtlas::Add(const render::Picture& picture) {
  constexpr int pageSide = 512;
  constexpr int gap = 1;  // so that filtering takes nothing from a neighbour
  constexpr render::Pixel blank{255, 255, 255, 0};

  if (_x + picture.Width() > pageSide) {
    _rowBottom += _rowHeight;
    _x = _rowHeight = 0;
  }
  if (!_page || _rowBottom + picture.Height() > pageSide) {
    _page = std::make_shared<render::Texture2D>(render::Picture(pageSide, pageSide, blank));
    ++_pageCount;
    _x = _rowBottom = _rowHeight = 0;
  }
  const Rect rect{static_cast<float>(_x), static_cast<float>(_rowBottom),
                  static_cast<float>(picture.Width()), static_cast<float>(picture.Height())};
  _page->Paste(picture, _x, _rowBottom);
  _x += picture.Width() + gap;
  _rowHeight = std::max(_rowHeight, picture.Height() + gap);
  return {_page, rect};
}

}  // namespace tamrik::richtext
