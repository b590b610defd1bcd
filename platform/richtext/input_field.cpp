#include "platform/richtext/input_field.h"

#include <algorithm>
#include <cmath>

#include "platform/base/utf8.h"
#include "platform/canvas/input/event_system.h"
#include "platform/engine/clipboard.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/time.h"

namespace tamrik::richtext {
namespace {

using canvas::EventSystem;
using engine::Input;

size_t CountCharacters(std::string_view text) {
  size_t count = 0;
  for (; !text.empty(); ++count) TakeCharacter(text);
  return count;
}

/// In bytes, where the last `count` characters begin.
size_t StartOfLast(std::string_view text, size_t count) {
  std::string_view rest = text;
  for (size_t left = CountCharacters(text); left > count; --left) TakeCharacter(rest);
  return text.size() - rest.size();
}

}  // namespace

void InputField::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  MoveCaret(_charactersAfterCaret);
  ShowText();
  onValueChanged(_text);
}

bool InputField::IsFocused() const {
  return IsRunning() && interactable && EventSystem::Get().keyboardFocus == &Owner();
}

void InputField::ActivateInputField() {
  if (!IsRunning() || !interactable) return;
  EventSystem::Get().keyboardFocus = &Owner();
  Select();
  MoveCaret(0);
}

void InputField::DeactivateInputField() {
  Ref<engine::SceneObject>& focus = EventSystem::Get().keyboardFocus;
  if (focus == &Owner()) focus = nullptr;
  if (const Ref<Text> seen = SeenText()) seen->caret.reset();
}

void InputField::OnPointerDown(const canvas::PointerEventData& event) {
  Selectable::OnPointerDown(event);
  ActivateInputField();
  const Ref<Text> seen = SeenText();
  if (!seen) return;
  if (const auto point = seen->GetRectTransform().ScreenToLocalPoint(event.position)) {
    MoveCaret(seen->CountSymbolsAfter(point->x));
  }
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::OnSettingsChanged() {
  Selectable::OnSettingsChanged();
  ShowText();
}

void InputField::Update() {
  if (IsFocused()) Insert(Input::TypedText());
  for (const std::string& key : Input::KeyStrokes()) {
    if (IsFocused()) HandleKey(key);
  }
  if (const Ref<Text> seen = SeenText()) {
    const bool isLit = std::fmod(engine::Time::UnscaledNow() - _blinkStart, 1) < 0.5;
    seen->caret.reset();
    if (IsFocused()) seen->caret = {_charactersAfterCaret, isLit};
  }
}

void InputField::HandleKey(const std::string& key) {
  const auto isHeld = [](const char* name) { return Input::GetKey(name) || Input::GetKeyUp(name); };
  const bool withControl = isHeld("left ctrl") || isHeld("right ctrl");
  const size_t after = _charactersAfterCaret;
  if (key == "backspace") {
    Erase(after);
  } else if (key == "delete" && after > 0) {
    MoveCaret(after - 1);
    Erase(after - 1);
  } else if (key == "left" || key == "home") {
    MoveCaret(key == "left" ? after + 1 : _text.size());
  } else if (key == "right" || key == "end") {
    MoveCaret(key == "right" && after > 0 ? after - 1 : 0);
  } else if (key == "c" && withControl) {
    engine::Clipboard::Current().SetText(_text);
  } else if (key == "v" && withControl) {
    Insert(engine::Clipboard::Current().Text());
  } else if (key == "return" || key == "escape") {
    DeactivateInputField();
    if (key == "return") onSubmit(_text);
  }
}

void InputField::Insert(std::string_view typed) {
  if (typed.empty()) return;
  std::string text = _text;
  size_t place = StartOfLast(text, _charactersAfterCaret);
  int index = CountCharacters(text) - _charactersAfterCaret;
  while (!typed.empty()) {
    char32_t character = TakeCharacter(typed).codePoint.value_or(0);
    if (character >= ' ' && onValidateInput) character = onValidateInput(text, index, character);
    if (character < ' ' || character > 0x10ffff) continue;
    const std::string bytes = ToUtf8(character);
    text.insert(place, bytes);
    place += bytes.size();
    ++index;
  }
  SetText(std::move(text));
}

void InputField::Erase(size_t after) {
  const size_t start = StartOfLast(_text, after + 1);
  SetText(std::string(_text).erase(start, StartOfLast(_text, after) - start));
}

void InputField::MoveCaret(size_t after) {
  _charactersAfterCaret = std::min(after, CountCharacters(_text));
  _blinkStart = engine::Time::UnscaledNow();
}

void InputField::ShowText() {
  // Not before: a copy in the making may still refer to its original's parts.
  if (!Owner().IsInScene()) return;
  if (const auto shown = textComponent->Lock()) {
    shown->richText = false;
    shown->wordWrap = false;
    shown->text = _text;
  }
  if (const auto hint = placeholder->Lock()) hint->SetEnabled(_text.empty());
}

}  // namespace tamrik::richtext
