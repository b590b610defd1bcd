/*
 * Keeps the filtered text in `_text` and shows its tagged form in the text component, which is
 * looked up on first use, whether waking or `SetText` comes first.
 */
#include "runtime/ui/emoji/emoji_text_resolver.h"

#include "platform/base/error.h"
#include "platform/engine/scene/scene_object.h"

namespace tamrik {

void EmojiTextResolver::SetText(std::string_view text) {
  Initialize();
  textComponent->text = _text = FilterSystemEmoji(text);
  ChangeCustomEmojiToTag(*textComponent);
}

void EmojiTextResolver::Initialize() {
  if (textComponent) return;
  textComponent = Owner().GetComponent<richtext::Text>();
  if (!textComponent) throw Error("the emoji resolver on '{}' needs a text beside it", Name());
  // The nested `Initialize` returns at once, since `textComponent` is set by now.
  SetText(_text);
}

}  // namespace tamrik
