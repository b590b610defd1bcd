/*
 * Finds the child text that the player sees and hides the field's own by setting its alpha to 0.
 */
#include "runtime/ui/emoji/emoji_input_field.h"

#include "platform/base/error.h"
#include "platform/engine/scene/scene_object.h"

namespace tamrik {

void EmojiInputField::Initialize() {
  if (visibleText) return;
  constexpr const char* path = "Text Area/VisibleText";
  const engine::Transform* child = GetTransform().Find(path);
  const auto found = child ? child->Owner().GetComponent<richtext::Text>() : nullptr;
  if (!found) throw Error("the emoji input field '{}' needs a text at '{}'", Name(), path);
  if (!*textComponent) throw Error("the emoji input field '{}' needs a textComponent", Name());

  (*textComponent)->color = {255, 255, 255, 0};
  found->wordWrap = false;
  // Assigned last, so that a call that threw above leaves it null and the next one tries again.
  visibleText = found;
}

}  // namespace tamrik
