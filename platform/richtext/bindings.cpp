#include "platform/richtext/bindings.h"

#include "platform/canvas/setting_binding.h"
#include "platform/richtext/input_field.h"
#include "platform/richtext/material_reference_manager.h"
#include "platform/richtext/sprite_asset.h"

namespace tamrik::richtext {

void DeclareTypes() {
  using lua::Declare;

  Declare<SpriteAsset, Object>("Engine.SpriteAsset")
      .DescribeType(
          "Named sprites that a text can show in its lines, with `<sprite name=\"NAME\">`.")
      .Constructor<>()
      .Field("sprites", &SpriteAsset::sprites)
      .Field("fallbackSpriteAssets", &SpriteAsset::fallbackSpriteAssets)
      .Describe("Searched in order after this asset's own sprites; their own fallbacks are not.")
      .Method("AddSprite(name, texture, rect)", &SpriteAsset::AddSprite)
      .Describe("Adds the sprite that is `rect` of `texture`, in its pixels from the bottom left.")
      .Method("GetSpriteIndexFromName(name)", &SpriteAsset::GetSpriteIndexFromName)
      .Describe("The index of this asset's own sprite of that name, or -1.");

  Declare<MaterialReferenceManager>("Engine.MaterialReferenceManager")
      .DescribeType(
          "What all texts share: the font with its glyph pages, and the sprite assets that tags "
          "can name.")
      .Static("Cleanup", &MaterialReferenceManager::Cleanup)
      .Describe(
          "Frees the glyphs, ends the font engine and forgets the sprite assets; texts drawn later "
          "start the font again. Unloading the engine does the same.");

  Declare<Text, canvas::Graphic>("Engine.Text")
      .DescribeType(
          "Lines of UTF-8 characters (Chinese included) and sprites. What does not fit its "
          "rectangle is drawn beyond it. It lets touches through unless `raycastTarget` is set.")
      .Field("text", &Text::text)
      .Describe("Bytes that are not UTF-8 show as U+FFFD.")
      .Field("fontSize", &Text::fontSize)
      .Describe("In interface units; 24 by default.")
      .Field("alignment", &Text::alignment)
      .Describe("An `Engine.Alignment`; `UpperLeft` by default.")
      .Field("wordWrap", &Text::wordWrap)
      .Describe(
          "Breaks at line feeds and, to stay within the width, after spaces, around ideographs and "
          "sprites, and at last within words; true by default.")
      .Field("richText", &Text::richText)
      .Describe(
          "Whether `<sprite name=\"NAME\">` tags are read, and `<sprite=\"ASSET\" name=\"NAME\">` "
          "for another asset; a tag that finds no sprite shows as typed. True by default.")
      .Field("spriteAsset", &Text::spriteAsset)
      .Describe("Where the tags find their sprites.")
      .Property("preferredWidth",
                [](Text& text) { return text.Measure(canvas::Horizontal).preferred; })
      .Describe("Its width without wrapping.")
      .Property("preferredHeight",
                [](Text& text) { return text.Measure(canvas::Vertical).preferred; })
      .Describe("Its height at the width it has.");

  Declare<InputField, canvas::Selectable>("Engine.InputField")
      .DescribeType(
          "One line of text that the player edits. It takes the keyboard from a press on it until "
          "return, escape or a press elsewhere; Control with C copies all of it, and with V "
          "pastes.")
      .Field("textComponent", &InputField::textComponent)
      .Describe("The `Text` that shows what is typed, tags and all.")
      .Field("placeholder", &InputField::placeholder)
      .Describe("Seen while the text is empty.")
      .StoredProperty("text", &InputField::GetText, &InputField::SetText)
      .Describe("Setting another raises `onValueChanged`.")
      .Property("isFocused", &InputField::IsFocused)
      .Describe("Whether it has the keyboard now.")
      .Transient("onValidateInput", &InputField::onValidateInput)
      .Describe(
          "`f(text, charIndex, addedChar)` gives the character to insert at that index for one "
          "that was typed or pasted; 0 refuses it.")
      .Field("onValueChanged", &InputField::onValueChanged)
      .Describe("Raised with the text whenever it changes.")
      .Field("onSubmit", &InputField::onSubmit)
      .Describe("Raised with the text on return.")
      .Method("ActivateInputField", &InputField::ActivateInputField)
      .Describe("Takes the keyboard, as a press would.")
      .Method("DeactivateInputField", &InputField::DeactivateInputField)
      .Describe("Gives up the keyboard, without `onSubmit`.");
}

}  // namespace tamrik::richtext
