#pragma once

#include <array>

#include "platform/richtext/sprite_asset.h"
#include "runtime/ui/emoji/emoji_input_field.h"

namespace tamrik {

/// The rules by which emoji are drawn from a sprite asset.
///
/// A character whose code point, in at least four hexadecimal digits, begins with "1f", "2" or "3"
/// becomes the sprite of that name, or is removed if there is none. "[name]" becomes the sprite of
/// that name, or stays.
class EmojiResolver : public engine::Component {
 public:
  /// Replaces the component's text with its tagged form.
  void ChangeCustomEmojiToTag(richtext::Text& textComponent) const;
  /// Gives the field's visible text the tagged form of the field's own.
  void ChangeCustomEmojiToTag(EmojiInputField& inputField) const;

  void OnInputFieldValueChanged(EmojiInputField& inputField, const std::string& value);

  /// What `InputValueChange` refuses: Unicode categories, and ranges of characters.
  std::array<std::string, 4> pattens{R"(\p{Cs})", R"(\p{Co})", R"(\p{Cn})", R"([\u2702-\u27B0])"};
  std::shared_ptr<richtext::SpriteAsset> spriteAsset;
  /// Whether tags leave out the asset's name.
  bool isUseCustrom = true;

 protected:
  /// Removes the emoji that have no sprite, then replaces escape sequences.
  std::string FilterSystemEmoji(std::string_view text) const;

  /// An `onValidateInput` for a field that takes no emoji.
  char32_t InputValueChange(const std::string& text, int charIndex, char32_t addedChar) const;

 private:
  void Show(std::string_view source, richtext::Text& target) const;
  std::string ChangeEmojiUnicodeToTag(std::string_view value) const;
  std::string ChangeCustomEmojiToTag(std::string_view text) const;
  std::string TagOf(std::string_view name) const;
  bool IsHaveEmoji(const std::string& name) const;
  bool IsEmoji(char32_t character) const;
  static bool IsCustomEmoji(std::string_view text);
  static bool IsLegalUnicode(std::string_view text);

  bool isChangingInputFieldValue = false;
};

}  // namespace tamrik
