#pragma once

#include "runtime/ui/emoji/emoji_resolver.h"

namespace tamrik {

/// Shows a text with its emoji in the text component of the same object.
class EmojiTextResolver final : public EmojiResolver {
 public:
  /// Filtered, and without tags.
  const std::string& GetText() const { return _text; }
  void SetText(std::string_view text);

  /// Runs when the resolver wakes; only the first call does anything.
  void Initialize();

 private:
  void Awake() override { Initialize(); }

  std::string _text;
  Ref<richtext::Text> textComponent;
};

}  // namespace tamrik
