/*
 * Publishes the emoji, joystick, scroll and tab-bar components to Lua under the names that scripts
 * use, with help text beside their members. `DeclareUiTypes` is the way in and runs the groups in
 * turn, leaving the list view to a function of its own. Each declaration is one chain, in which
 * `DescribeType` speaks of the type and `Describe` of the member just before it. `EmojiResolver`
 * is declared ahead of the two resolvers that name it as their base.
 */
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

// Holds what the text and input-field resolvers have in common, so `T` must offer `GetText`,
// `SetText` and `Initialize`. The chain is returned still open, so that a caller can add members
// that only its own type has.
template <class T>
lua::Declaration<T> DeclareResolver(const char* name) {
  return Declare<T, EmojiResolver>(name)
      .Property("text", &T::GetText, &T::SetText)
      .Describe(
          "The text as typed, filtered, without tags; setting it shows it with its emoji as "
          "sprites.")
      .Method("Initialize", &T::Initialize)
      .Describe("Runs when the resolver wakes; only the first call does anything.");
}

// Where C++ overloads a member, the script name carries the parameters, which gives each overload
// a name of its own.
void DeclareEmoji() {
  using R = EmojiResolver;
  // The lambdas pick an overload of `ChangeCustomEmojiToTag` by their argument's type, where a
  // bare member pointer would be ambiguous. `spriteAsset` and `SpriteAsset` are bound to one
  // field, as are both spellings of `isUseCustrom`, so a value set through one is read back
  // through the other.
  Declare<R, Component>("TamrikFramework.UI.EmojiResolver")
      .DescribeType(
          "The rules by which emoji are drawn from a sprite asset. A character whose code point, "
          "in at least four hexadecimal digits, begins with \"1f\", \"2\" or \"3\" becomes the "
          "sprite of that name, or is removed if there is none; \"[name]\" becomes the sprite of "
          "that name, or stays.")
      .Field("spriteAsset", &R::spriteAsset)
      .Describe("The sprites that emoji and \"[name]\" tags are drawn from.")
      .Field("isUseCustrom", &R::isUseCustrom)
      .Describe("Whether the tags leave out the asset's name; true by default.")
      .Transient("SpriteAsset", &R::spriteAsset)
      .Describe("The same as `spriteAsset`.")
      .Transient("IsUseCustrom", &R::isUseCustrom)
      .Describe("The same as `isUseCustrom`.")
      .Method("ChangeCustomEmojiToTag(textComponent)",
              [](R& self, richtext::Text& text) { self.ChangeCustomEmojiToTag(text); })
      .Describe("Replaces the text component's text with its tagged form.")
      .Method("ChangeCustomEmojiToTag(inputField)",
              [](R& self, EmojiInputField& field) { self.ChangeCustomEmojiToTag(field); })
      .Describe("Gives the field's visible text the tagged form of the field's own.")
      .Method("OnInputFieldValueChanged(inputField, value)", &R::OnInputFieldValueChanged)
      .Describe("Shows `value`, typed into the field, with its emoji.");

  DeclareResolver<EmojiTextResolver>("TamrikFramework.UI.EmojiTextResolver");
  using F = EmojiInputFieldResolver;
  // This class has its own `OnInputFieldValueChanged` beside the one from the base. The lambda
  // calls its own, with the value alone, and `&R::` names the base's, where `&F::` would leave a
  // choice of two.
  DeclareResolver<F>("TamrikFramework.UI.EmojiInputFieldResolver")
      .Method("OnInputFieldValueChanged(value)",
              [](F& self, const std::string& value) { self.OnInputFieldValueChanged(value); })
      .Describe(
          "What the field's `onValueChanged` calls: strips the system's emoji from the field's "
          "text, then shows it with the asset's emoji.")
      .Method("OnInputFieldValueChanged(inputField, value)", &R::OnInputFieldValueChanged);

  // `GetVisibleText` gives null until `Initialize` has succeeded, and `Initialize` throws if the
  // child text or the field's own `textComponent` is missing.
  Declare<EmojiInputField, richtext::InputField>("TamrikFramework.UI.EmojiInputField")
      .DescribeType(
          "An input field whose own, plain text is invisible: the player sees the text at the path "
          "\"Text Area/VisibleText\", which an `EmojiInputFieldResolver` fills.")
      .Method("Initialize", &EmojiInputField::Initialize)
      .Describe("Runs when the field wakes; only the first call does anything.")
      .Method("GetVisibleText", &EmojiInputField::GetVisibleText)
      .Describe("The text component at \"Text Area/VisibleText\".");
}

void DeclareJoystick() {
  using T = JoyStickTouch;
  // An axis of (30, 40) is 50 long, the most that the default `radius` allows, and reaches
  // listeners as 30000 and 40000.
  Declare<T, Component>("JoyStickTouch")
      .DescribeType(
          "The knob of an on-screen joystick: it follows a finger within a circle around the place "
          "it has in its first frame, and glides back when let go. Listeners get the whole units "
          "of `TouchedAxis`, times 1000.")
      .Field("radius", &T::radius)
      .Describe("In the canvas's units; 50 by default.")
      .Field("resetSpeed", &T::resetSpeed)
      .Describe(
          "How fast the knob goes back once let go: this many times its distance each second.")
      .Property("TouchedAxis", &T::TouchedAxis)
      .Describe("From the rest position to the finger, no longer than `radius`, in canvas units.")
      .Field("OnJSTouchBegin", &T::OnJSTouchBegin)
      .Describe("Raised with x and y when a finger presses the knob.")
      .Field("OnJSTouchMove", &T::OnJSTouchMove)
      .Describe("Raised with x and y for each drag, and in every frame while the knob is held.")
      .Field("OnJSTouchEnd", &T::OnJSTouchEnd)
      .Describe("Raised when the finger lets go.")
      .Method("SetTouchBegin(callback)", &T::SetTouchBegin)
      .Describe("Adds `callback(x, y)` to `OnJSTouchBegin`.")
      .Method("SetTouchMove(callback)", &T::SetTouchMove)
      .Describe("Adds `callback(x, y)` to `OnJSTouchMove`.")
      .Method("SetTouchEnd(callback)", &T::SetTouchEnd)
      .Describe("Adds `callback()` to `OnJSTouchEnd`.")
      .Method("OnPointerDown(eventData)", &T::OnPointerDown)
      .Describe(
          "The pointer handlers that the interface calls; a script calls them only to pass a touch "
          "on.")
      .Method("OnDrag(eventData)", &T::OnDrag)
      .Method("OnPointerUp(eventData)", &T::OnPointerUp);

  // Only fields are exposed, so a script steers the camera by setting `player` and `offset`.
  Declare<JoyStick, Component>("JoyStick")
      .DescribeType("Keeps the main camera at `offset` from `player`, every frame.")
      .Field("speed", &JoyStick::speed)
      .Describe("For the game's scripts; the component does not read it.")
      .Field("joyStick", &JoyStick::joyStick)
      .Describe("For the game's scripts; the component does not read it.")
      .Field("player", &JoyStick::player)
      .Field("offset", &JoyStick::offset)
      .Describe("From the player to the camera, in the world.");
}

}  // namespace

// A new component needs a declaration in this function, or in one that it calls, before scripts
// can see it through these bindings.
void DeclareUiTypes() {
  DeclareEmoji();
  DeclareJoystick();
  DeclareListTypes();
  // Declares no members of its own: scripts use it through what `canvas::ScrollView` offers.
  Declare<ScrollViewEx, canvas::ScrollView>("TamrikFramework.UI.ScrollViewEx")
      .DescribeType(
          "A scroll view for the inside of another: a drag that begins mainly along an axis that "
          "it does not scroll goes, for its whole length, to the drag handlers of every ancestor.");
  // With a `size` of 3 the bar uses entries 0, 1 and 2 of both `buttons` and `panels`, so each
  // needs at least that many; `defaultIndex` counts the same way.
  Declare<TableBar, Component>("TamrikFramework.UI.TableBar")
      .DescribeType(
          "Switches between panels with a row of buttons. It takes its buttons when it wakes, so "
          "set it up on an inactive object. Tabs count from 0.")
      .Field("size", &TableBar::size)
      .Describe("How many of the buttons and panels it uses.")
      .Field("defaultIndex", &TableBar::defaultIndex)
      .Describe("Selected each time the bar is enabled.")
      .Field("buttons", &TableBar::buttons)
      .Describe("One a tab: pressing the button of tab i selects it.")
      .Field("panels", &TableBar::panels)
      .Describe("One a tab: only the selected tab's panel is active.")
      .Method("AddSelectEventListener(selected)", &TableBar::AddSelectEventListener)
      .Describe("`selected(index)` is called with the tab chosen, from 0.");
}

}  // namespace tamrik
