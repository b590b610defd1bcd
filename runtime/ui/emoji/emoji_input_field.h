#pragma once

#include "platform/richtext/input_field.h"

namespace tamrik {

/// An input field whose own, plain text is invisible. The player sees the text at the path
/// "Text Area/VisibleText", which an `EmojiInputFieldResolver` fills.
class EmojiInputField final : public richtext::InputField {
 public:
  /// Runs when the field wakes; only the first call does anything.
  void Initialize();
  Ref<richtext::Text> GetVisibleText() const { return visibleText; }

 private:
  void Awake() override { Initialize(); }
  Ref<richtext::Text> SeenText() const override { return visibleText; }

  Ref<richtext::Text> visibleText;
};

}  // namespace tamrik
