#include "platform/richtext/bindings.h"

#include "platform/canvas/setting_binding.h"
#include "platform/richtext/input_field.h"
#include "platform/richtext/material_reference_manager.h"
#include "platform/richtext/sprite_asset.h"

namespace tamrik::richtext {

void DeclareTypes() {
  using lua::Declare;

  Declare<SpriteAsset, Object>("Engine.SpriteAsset")
      .Constructor<>()
      .Field("sprites", &SpriteAsset::sprites)
      .Field("fallbackSpriteAssets", &SpriteAsset::fallbackSpriteAssets)
      .Method("AddSprite(name, texture, rect)", &SpriteAsset::AddSprite)
      .Method("GetSpriteIndexFromName(name)", &SpriteAsset::GetSpriteIndexFromName);

  Declare<MaterialReferenceManager>("Engine.MaterialReferenceManager")
      .Static("Cleanup", &MaterialReferenceManager::Cleanup);

  Declare<Text, canvas::Graphic>("Engine.Text")
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wordWrap", &Text::wordWrap)
      .Field("richText", &Text::richText)
      .Field("spriteAsset", &Text::spriteAsset)
      .Property("preferredWidth",
                [](Text& text) { return text.Measure(canvas::Horizontal).preferred; })
      .Property("preferredHeight",
                [](Text& text) { return text.Measure(canvas::Vertical).preferred; });

  Declare<InputField, canvas::Selectable>("Engine.InputField")
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .StoredProperty("text", &InputField::GetText, &InputField::SetText)
      .Property("isFocused", &InputField::IsFocused)
      .Transient("onValidateInput", &InputField::onValidateInput)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onSubmit", &InputField::onSubmit)
      .Method("ActivateInputField", &InputField::ActivateInputField)
      .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

}  // namespace tamrik::richtext
