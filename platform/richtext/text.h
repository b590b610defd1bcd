#pragma once

#include <optional>

#include "platform/canvas/alignment.h"
#include "platform/canvas/graphics/graphic.h"
#include "platform/canvas/layout/layout.h"
#include "platform/richtext/shaping.h"

namespace tamrik::richtext {

/// Lines of characters and sprites. What does not fit its rectangle is drawn beyond it.
class Text final : public canvas::Graphic, public canvas::LayoutSource {
 public:
  template <class T>
  using Setting = canvas::Setting<T>;

  struct Caret {
    size_t symbolsAfter = 0;
    bool isLit = true;
  };

  Text() { raycastTarget = false; }

  /// Its width without wrapping; and its height at the width that it has.
  canvas::Extent Measure(canvas::Axis axis) override;
  void Paint(canvas::Painter& painter) override;

  /// How many symbols of the last line lie to the right of `x`, in the object's own space.
  size_t CountSymbolsAfter(float x);

  Setting<std::string> text{this};
  Setting<float> fontSize{this, 24};
  Setting<canvas::Alignment> alignment{this, canvas::Alignment::UpperLeft};
  Setting<bool> wordWrap{this, true};
  /// Whether sprite tags are read; see `Markup`.
  Setting<bool> richText{this, true};
  Setting<std::shared_ptr<SpriteAsset>> spriteAsset{this};

  /// An input field's, on the last line. That line shifts left as far as it takes to show it.
  std::optional<Caret> caret;

 private:
  void OnSettingsChanged() override;

  /// `fontSize`, within what can be drawn.
  float Em() const;
  std::span<const Symbol> Symbols();
  std::vector<Line> Lines();
  float LeftOf(const Line& line, bool isLast) const;
  /// From the line's left end.
  float CaretOffset(const Line& line) const;
  void PaintLine(canvas::Painter& painter, const Line& line, Vector2 pen) const;

  std::optional<std::vector<Symbol>> _symbols;
};

}  // namespace tamrik::richtext
