#pragma once

#include "runtime/ui/emoji/emoji_resolver.h"

namespace tamrik {

/// Filters what is typed into the `EmojiInputField` of the same object, and shows its emoji.
class EmojiInputFieldResolver final : public EmojiResolver {
 public:
  /// Filtered, and without tags.
  const std::string& GetText() const { return _text; }
  void SetText(std::string_view text);

  /// Runs when the resolver wakes; only the first call does anything.
  void Initialize();

  using EmojiResolver::OnInputFieldValueChanged;
  void OnInputFieldValueChanged(const std::string& value);

 private:
  void Awake() override { Initialize(); }

  std::string _text;
  Ref<EmojiInputField> inputfieldComponent;
};

}  // namespace tamrik
