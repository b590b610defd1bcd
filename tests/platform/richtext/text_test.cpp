#include "platform/engine/clipboard.h"
#include "platform/engine/input.h"
#include "tests/game/screen_test.h"

namespace tamrik {
namespace {

class RichText : public test::ScreenTest {
 protected:
  RichText() { Run("text = add(node(canvas, 0, 0, 400, 130), Engine.Text, { fontSize = 100 })"); }
};

TEST_F(RichText, LinesBreakAtFeedsSpacesAndIdeographsButNotBeforePunctuation) {
  // Four ideographs fill a line.
  const std::pair<const char*, int> cases[] = {
      {"", 1},         {"一二三四", 1},         {"一二三四五", 2},
      {"a\\n\\nb", 3}, {"一二三四，五六七", 3}, {"mmm mmm mmm", 3},
      {"mmmmmm", 2},   {"一二三四    ", 1},     {"\\xff\\xfe", 1}};
  for (const auto& [text, lines] : cases) {
    Run(fmt::format("text.text = '{}'", text));
    EXPECT_NEAR(Eval<float>("text.preferredHeight"), lines * 130, 0.01) << text;
  }
}

TEST_F(RichText, GlyphsAreDrawnWhereTheyAreAlignedAlsoAfterTheCleanUp) {
  Run("text.text, text.color = '■', Engine.Color('#ff0000')");
  EXPECT_EQ(ColorAt(40, 65), "#ff0000");
  // The cleanup runs while the glyph is in use, and the text must still be drawn afterwards, now
  // at the right edge: 400 - 40 = 360.
  Run("Engine.MaterialReferenceManager.Cleanup(); text.alignment = Engine.Alignment.UpperRight");
  EXPECT_EQ(ColorAt(40, 65), backdrop);
  EXPECT_EQ(ColorAt(360, 65), "#ff0000");
}

TEST_F(RichText, ATagShowsASpriteOfItsAssetOrAFallbackOrElseStaysAsTyped) {
  // The blue asset belongs to another text, so the bare name "blue" is not found among the reds or
  // their fallback and the tag stays as typed, over 500 wide. A tag that also names the asset does
  // find it. Three sprites of 100 each then give 300.
  Run(R"(
    local function asset(name, hex)
      local texture, sprites = Engine.Texture2D(1, 1), Engine.SpriteAsset()
      texture:SetPixel(0, 0, Engine.Color(hex))
      sprites.name = name .. "s"
      sprites:AddSprite(name, texture, Engine.Rect(0, 0, 1, 1))
      return sprites
    end
    local reds = asset("red", "#ff0000")
    reds.fallbackSpriteAssets = { asset("green", "#00ff00") }
    add(node(canvas, 0, 0, 0, 0), Engine.Text, { spriteAsset = asset("blue", "#0000ff") })
    text.spriteAsset = reds
    text.text = '<sprite name="blue">'
    assert(text.preferredWidth > 500)
    text.text = '<sprite name="red"><sprite name="green"><sprite="blues" name="blue">'
    assert(text.preferredWidth == 300))");
  EXPECT_EQ(ColorAt(50, 65), "#ff0000");
  EXPECT_EQ(ColorAt(150, 65), "#00ff00");
  EXPECT_EQ(ColorAt(250, 65), "#0000ff");
}

TEST_F(RichText, AnInputFieldIsEditedByWholeCharactersWhileItHasTheKeyboard) {
  Run(R"(
    field = add(add(text, Engine.Image), Engine.InputField, { textComponent = text, text = "一三" })
    field.onValidateInput = function(_, _, character) return character == 33 and 0 or character end
    field.onSubmit:Add(function(value) submitted = value end))");
  Type("lost");
  // The tap lands just right of 100, so the caret goes between the two ideographs.
  Tap({110, 50});
  // The validator answers 0 for "!", which drops it, and the backspace then takes away the x.
  Type("二!x");
  Strike("backspace");
  Strike("home");
  // At the start there is nothing before the caret, so this changes nothing and the next key
  // deletes 一.
  Strike("backspace");
  Strike("delete");
  Strike("end");
  // The line feed in the clipboard must not end up in the field.
  engine::Clipboard::Current().SetText("四\n");
  engine::Input::FeedKey("left ctrl", true);
  Strike("v");
  Strike("return");
  Type("lost");
  EXPECT_EQ(Eval<std::string>("submitted"), "二三四");
  EXPECT_EQ(Eval<std::string>("text.text"), "二三四");
}

}  // namespace
}  // namespace tamrik
