/*
 * Keeps an input field's plain text, its visible tagged text and the resolver's `_text` in step,
 * whether a script sets the text or the player types it. Both paths first make sure of
 * `Initialize`, which finds the field and subscribes to its changes.
 */
#include "runtime/ui/emoji/emoji_input_field_resolver.h"

#include "platform/base/error.h"
#include "platform/engine/scene/scene_object.h"

namespace tamrik {

void EmojiInputFieldResolver::SetText(std::string_view text) {
  Initialize();
  _text = FilterSystemEmoji(text);
  inputfieldComponent->SetText(_text);
  ChangeCustomEmojiToTag(*inputfieldComponent);
}

void EmojiInputFieldResolver::Initialize() {
  if (inputfieldComponent) return;
  const auto field = Owner().GetComponent<EmojiInputField>();
  if (!field)
    throw Error("the emoji resolver on '{}' needs an emoji input field beside it", Name());
  field->Initialize();
  // Must be set before `SetText` below, which calls `Initialize` again and relies on the guard to
  // return.
  inputfieldComponent = field;
  field->onValueChanged.Add([resolver = Ref(this)](const std::string& value) {
    if (resolver) resolver->OnInputFieldValueChanged(value);
  });
  SetText(_text);
}

void EmojiInputFieldResolver::OnInputFieldValueChanged(const std::string& value) {
  Initialize();
  // An escape can give another escape. Filtered just once, the text would come back here for each,
  // one call within the other.
  std::string filtered = inputfieldComponent->GetText();
  // Stops once a pass changes nothing; an empty text needs no pass.
  for (std::string before; before != filtered;) {
    before = std::exchange(filtered, FilterSystemEmoji(filtered));
  }
  inputfieldComponent->SetText(std::move(filtered));
  OnInputFieldValueChanged(*inputfieldComponent, value);
  _text = inputfieldComponent->GetText();
}

}  // namespace tamrik
