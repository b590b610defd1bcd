/*
 * Drives the emoji resolvers through Lua chunks and compares the text they keep with the text they
 * show. The label test sets text directly, the input field test types it, and the last test asks
 * the character check itself without a game. Both game tests share the global `sprites` that the
 * fixture's constructor builds.
 */
#include "runtime/ui/emoji/emoji_resolver.h"
#include "tests/game/screen_test.h"

namespace tamrik {
namespace {

class Emoji : public test::ScreenTest {
 protected:
  // The assets form a chain: 1f600 and smile, then 2764, then 2b50. The label test relies on its
  // depth: ❤ is found one fallback down, while ⭐, two down, is dropped from the text.
  Emoji() {
    Run(R"(
      UI = TamrikFramework.UI
      local function asset(names, fallback)
        local sprites = Engine.SpriteAsset()
        for _, name in ipairs(names) do sprites:AddSprite(name, Engine.Texture2D(1, 1), Engine.Rect()) end
        sprites.fallbackSpriteAssets = { fallback }
        return sprites
      end
      sprites = asset({ "1f600", "smile" }, asset({ "2764" }, asset({ "2b50" })))
      sprites.name = "emoji")");
  }
};

TEST_F(Emoji, ATextKeepsItsFilteredFormAndShowsItsTaggedOne) {
  Run(R"(
    local label = add(node(canvas, 0, 0, 400, 50), Engine.Text)
    local resolver = add(label, UI.EmojiTextResolver, { SpriteAsset = sprites })
    -- What is given, what is kept, and what is shown.
    for _, case in ipairs({
      { "a😀b", "a😀b", 'a<sprite name="1f600">b' },
      { "a😎😎b", "ab", "ab" },
      { "❤⭐", "❤", '<sprite name="2764">' },
      { "、—ἀ中©", "中©", "中©" },
      { "[smile][][no][a\n][smile", "[smile][][no][a\n][smile", '<sprite name="smile">[][no][a\n][smile' },
      { [[a\n\u4e2d\x41]], "a\n中A", "a\n中A" },
      { [[\q \u12 \]], [[\q \u12 \]], [[\q \u12 \]] },
      { "\u{DC00}😀", "\u{DC00}😀", '\u{DC00}<sprite name="1f600">' },
    }) do
      resolver.text = case[1]
      assert(resolver.text == case[2], resolver.text)
      assert(label.text == case[3], label.text)
    end
    resolver.IsUseCustrom = false
    resolver.text = "❤"
    assert(label.text == '<sprite="emoji" name="2764">' and label.preferredWidth == label.fontSize)
    resolver.SpriteAsset = nil
    resolver.text = "a😀[smile]"
    assert(label.text == "a[smile]"))");
}

// The box stays inactive until its children have the names of the path that `Initialize` looks up.
// The field's own text then has an alpha of 0, so that only the tagged copy in `seen` is visible.
TEST_F(Emoji, TypingIsFilteredAndShownUnlessItIsNotWellFormed) {
  Run(R"(
    local box = add(node(canvas, 0, 0, 400, 50), Engine.Image).gameObject
    box:SetActive(false)
    local area = node(box, 0, 0, 400, 50)
    plain, seen = add(node(area, 0, 0, 400, 50), Engine.Text), add(node(area, 0, 0, 400, 50), Engine.Text)
    field = add(box, UI.EmojiInputField, { textComponent = plain })
    resolver = add(box, UI.EmojiInputFieldResolver, { SpriteAsset = sprites })
    fails("Text Area/VisibleText", resolver.Initialize, resolver)
    area.name, seen.name = "Text Area", "VisibleText"
    box:SetActive(true)
    assert(field:GetVisibleText() == seen and plain.color == Engine.Color(255, 255, 255, 0)))");
  Tap({10, 10});
  Type("a😀");
  Run(R"(assert(resolver.text == "a😀" and seen.text == 'a<sprite name="1f600">'))");
  // 😎 has no sprite and is dropped from the field too, while `[smile]` stays as typed and becomes
  // a tag only in `seen`.
  Type("😎[smile]");
  Run(R"(
    assert(field.text == "a😀[smile]" and resolver.text == field.text)
    local shown = 'a<sprite name="1f600"><sprite name="smile">'
    assert(seen.text == shown)
    field.text = "\xff"
    assert(resolver.text == "\xff" and seen.text == shown)
    resolver.text = "b😎"
    assert(field.text == "b" and seen.text == "b"))");
}

TEST(EmojiValidator, RefusesSurrogatesPrivateUseUnassignedAndDingbats) {
  // The using-declaration makes the member callable from the test.
  struct : EmojiResolver {
    using EmojiResolver::InputValueChange;
  } resolver;
  // 0 means refused. 0x2702 and 0x27b0 are the ends of the refused dingbats; their neighbours
  // 0x2701 and 0x27b1 are taken below.
  for (const char32_t refused : {0x1f600, 0xe000, 0x0378, 0x2702, 0x27b0}) {
    EXPECT_TRUE(resolver.InputValueChange("", 0, refused) == 0) << int(refused);
  }
  for (const char32_t taken : {0x61, 0x4e2d, 0x2701, 0x27b1}) {
    EXPECT_TRUE(resolver.InputValueChange("", 0, taken) == taken) << int(taken);
  }
}

}  // namespace
}  // namespace tamrik
