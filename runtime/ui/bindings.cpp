#include "runtime/ui/bindings.h"

#include "platform/engine/scene/scene_object.h"
#include "platform/lua/declare.h"
#include "runtime/ui/emoji/emoji_input_field_resolver.h"
#include "runtime/ui/emoji/emoji_text_resolver.h"
#include "runtime/ui/joystick/joy_stick.h"
#include "runtime/ui/list/bindings.h"
#include "runtime/ui/scroll_view_ex.h"
#include "runtime/ui/table_bar.h"

namespace tamrik {
namespace {

using engine::Component;
using lua::Declare;

template <class T>
lua::Declaration<T> DeclareResolver(const char* name) {
  return Declare<T, EmojiResolver>(name)
      .Property("text", &T::GetText, &T::SetText)
      .Method("Initialize", &T::Initialize);
}

void DeclareEmoji() {
  using R = EmojiResolver;
  Declare<R, Component>("TamrikFramework.UI.EmojiResolver")
      .Field("spriteAsset", &R::spriteAsset)
      .Field("isUseCustrom", &R::isUseCustrom)
      .Transient("SpriteAsset", &R::spriteAsset)
      .Transient("IsUseCustrom", &R::isUseCustrom)
      .Method("ChangeCustomEmojiToTag(textComponent)",
              [](R& self, richtext::Text& text) { self.ChangeCustomEmojiToTag(text); })
      .Method("ChangeCustomEmojiToTag(inputField)",
              [](R& self, EmojiInputField& field) { self.ChangeCustomEmojiToTag(field); })
      .Method("OnInputFieldValueChanged(inputField, value)", &R::OnInputFieldValueChanged);

  DeclareResolver<EmojiTextResolver>("TamrikFramework.UI.EmojiTextResolver");
  using F = EmojiInputFieldResolver;
  DeclareResolver<F>("TamrikFramework.UI.EmojiInputFieldResolver")
      .Method("OnInputFieldValueChanged(value)",
              [](F& self, const std::string& value) { self.OnInputFieldValueChanged(value); })
      .Method("OnInputFieldValueChanged(inputField, value)", &R::OnInputFieldValueChanged);

  Declare<EmojiInputField, richtext::InputField>("TamrikFramework.UI.EmojiInputField")
      .Method("Initialize", &EmojiInputField::Initialize)
      .Method("GetVisibleText", &EmojiInputField::GetVisibleText);
}

void DeclareJoystick() {
  using T = JoyStickTouch;
  Declare<T, Component>("JoyStickTouch")
      .Field("radius", &T::radius)
      .Field("resetSpeed", &T::resetSpeed)
      .Property("TouchedAxis", &T::TouchedAxis)
      .Field("OnJSTouchBegin", &T::OnJSTouchBegin)
      .Field("OnJSTouchMove", &T::OnJSTouchMove)
      .Field("OnJSTouchEnd", &T::OnJSTouchEnd)
      .Method("SetTouchBegin(callback)", &T::SetTouchBegin)
      .Method("SetTouchMove(callback)", &T::SetTouchMove)
      .Method("SetTouchEnd(callback)", &T::SetTouchEnd)
      .Method("OnPointerDown(eventData)", &T::OnPointerDown)
      .Method("OnDrag(eventData)", &T::OnDrag)
      .Method("OnPointerUp(eventData)", &T::OnPointerUp);

  Declare<JoyStick, Component>("JoyStick")
      .Field("speed", &JoyStick::speed)
      .Field("joyStick", &JoyStick::joyStick)
      .Field("player", &JoyStick::player)
      .Field("offset", &JoyStick::offset);
}

}  // namespace

void DeclareUiTypes() {
  DeclareEmoji();
  DeclareJoystick();
  DeclareListTypes();
  Declare<ScrollViewEx, canvas::ScrollView>("TamrikFramework.UI.ScrollViewEx");
  Declare<TableBar, Component>("TamrikFramework.UI.TableBar")
      .Field("size", &TableBar::size)
      .Field("defaultIndex", &TableBar::defaultIndex)
      .Field("buttons", &TableBar::buttons)
      .Field("panels", &TableBar::panels)
      .Method("AddSelectEventListener(selected)", &TableBar::AddSelectEventListener);
}

}  // namespace tamrik
