#pragma once

#include "platform/base/event.h"
#include "platform/canvas/controls/selectable.h"
#include "platform/richtext/text.h"

namespace tamrik::richtext {

/// One line of text that the player edits. It takes the keyboard from a press on it until return,
/// escape or a press elsewhere. Control with C copies all of it, and with V pastes.
class InputField : public canvas::Selectable {
 public:
  const std::string& GetText() const { return _text; }
  /// Raises `onValueChanged` if the text is another.
  void SetText(std::string text);

  bool IsFocused() const;
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerDown(const canvas::PointerEventData& event) override;

  /// Shows the text as it is typed, tags and all.
  canvas::Setting<Ref<Text>> textComponent{this};
  /// Seen while the text is empty.
  canvas::Setting<Ref<canvas::Graphic>> placeholder{this};

  /// Gives the character to insert at that index for one that was typed or pasted; 0 refuses it.
  Callback<char32_t(const std::string& text, int charIndex, char32_t addedChar)> onValidateInput;
  Event<std::string> onValueChanged;
  Event<std::string> onSubmit;  ///< on return

 protected:
  /// The text that the player sees, which gets the caret.
  virtual Ref<Text> SeenText() const { return textComponent; }

  void OnDisable() override;
  void OnSettingsChanged() override;

 private:
  void Update() override;

  void HandleKey(const std::string& key);
  void Insert(std::string_view typed);
  /// Removes the character that has `after` others behind it, if there is one.
  void Erase(size_t after);
  void MoveCaret(size_t after);
  void ShowText();

  std::string _text;
  /// Counted from the end, it stays put when a listener filters out what was just typed.
  size_t _charactersAfterCaret = 0;
  double _blinkStart = 0;
};

}  // namespace tamrik::richtext
