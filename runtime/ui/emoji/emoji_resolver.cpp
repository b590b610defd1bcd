/*
 * Turns emoji characters and bracketed names into rich-text tags that draw sprites from an asset.
 * `Show` does this for display, characters first and brackets second, while `FilterSystemEmoji`
 * cleans the plain text by dropping candidates that have no sprite. Both share one test for
 * candidates and look sprites up by the character's hexadecimal name.
 */
#include "runtime/ui/emoji/emoji_resolver.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/scope_exit.h"
#include "platform/base/utf8.h"
#include "runtime/ui/emoji/unescape.h"

namespace tamrik {
namespace {

/// Puts `replace(name, character)` in the place of each character that may be an emoji.
template <class Replace>
std::string ReplaceCandidates(std::string_view text, Replace replace) {
  std::string result;
  while (!text.empty()) {
    const auto [bytes, codePoint] = TakeCharacter(text);
    // U+1F600 gives "1f600" and U+2764 gives "2764", both candidates, but the digit 2 gives "0032"
    // and is not. U+3042 is one too, as "3042". Bytes that do not decode count as "0000" and are
    // copied unchanged.
    const std::string name = fmt::format("{:04x}", static_cast<uint32_t>(codePoint.value_or(0)));
    const bool isCandidate = name.starts_with("1f") || name[0] == '2' || name[0] == '3';
    result += isCandidate ? replace(name, std::string(bytes)) : bytes;
  }
  return result;
}

/// From the first opening bracket that is closed on its line, through that closing one; or empty.
std::string_view FindBracketForm(std::string_view text) {
  for (size_t open = text.find('['); open != text.npos;) {
    // A line break ends the attempt and the search resumes there: "[a", a break, then "[b]" gives
    // "[b]".
    const size_t end = text.find_first_of("]\n", open);
    if (end != text.npos && text[end] == ']') return text.substr(open, end + 1 - open);
    open = text.find('[', end);
  }
  return {};
}

/// `pattern` is a category such as `\p{Co}`, or a range such as `[a-z]`.
bool Matches(const std::string& pattern, char32_t character) {
  // The patterns are written for UTF-16, where what lies beyond the first plane is two surrogates.
  if (character > 0xffff) character = 0xd800;
  if (pattern.starts_with("\\p{"))
    return pattern == fmt::format("\\p{{{}}}", CategoryOf(character));

  const std::string plain = Unescape(pattern);
  std::u32string range;
  for (std::string_view rest = plain; !rest.empty();)
    range += TakeCharacter(rest).codePoint.value_or(0);
  // The five characters are bracket, low end, hyphen, high end, bracket; a pattern of any other
  // length matches nothing.
  return range.size() == 5 && range[1] <= character && character <= range[3];
}

}  // namespace

void EmojiResolver::ChangeCustomEmojiToTag(richtext::Text& textComponent) const {
  Show(*textComponent.text, textComponent);
}

void EmojiResolver::ChangeCustomEmojiToTag(EmojiInputField& inputField) const {
  inputField.Initialize();
  Show(inputField.GetText(), *inputField.GetVisibleText());
}

void EmojiResolver::OnInputFieldValueChanged(EmojiInputField& inputField,
                                             const std::string& value) {
  // Only text that is ill-formed UTF-8 and has no bracket form is passed over.
  if (!IsCustomEmoji(value) && !IsLegalUnicode(value)) return;
  // A call made while another is still running finds the flag set and returns; the scope exit
  // clears it even if the work throws.
  if (std::exchange(isChangingInputFieldValue, true)) return;
  const ScopeExit done = [&] { isChangingInputFieldValue = false; };
  ChangeCustomEmojiToTag(inputField);
}

std::string EmojiResolver::FilterSystemEmoji(std::string_view text) const {
  return Unescape(ReplaceCandidates(text, [&](const std::string& name, std::string character) {
    return IsHaveEmoji(name) ? character : "";
  }));
}

char32_t EmojiResolver::InputValueChange(const std::string&, int, char32_t addedChar) const {
  return IsEmoji(addedChar) ? 0 : addedChar;
}

void EmojiResolver::Show(std::string_view source, richtext::Text& target) const {
  // Each time, since a script may name the asset after the resolver has woken.
  if (spriteAsset) target.spriteAsset = spriteAsset;
  // Tags from the first pass add no brackets around sprite names, so the second does not take
  // those names for forms.
  target.text = ChangeCustomEmojiToTag(ChangeEmojiUnicodeToTag(source));
}

std::string EmojiResolver::ChangeEmojiUnicodeToTag(std::string_view value) const {
  return Unescape(ReplaceCandidates(value, [&](const std::string& name, std::string character) {
    return IsHaveEmoji(name) ? TagOf(name) : character;
  }));
}

std::string EmojiResolver::ChangeCustomEmojiToTag(std::string_view text) const {
  std::string result;
  for (auto form = FindBracketForm(text); !form.empty(); form = FindBracketForm(text)) {
    // `form` is a view into `text`, so the pointers' difference is its offset. In "a[b]c" it is 1:
    // "a" is copied, "[b]" is replaced or kept, and "c" remains.
    const size_t start = form.data() - text.data();
    const std::string name(form.substr(1, form.size() - 2));
    result += text.substr(0, start);
    result += !name.empty() && IsHaveEmoji(name) ? TagOf(name) : form;
    text.remove_prefix(start + form.size());
  }
  return result.append(text);
}

std::string EmojiResolver::TagOf(std::string_view name) const {
  if (isUseCustrom) return fmt::format(R"(<sprite name="{}">)", name);
  // Needs a live asset, which callers ensure by asking `IsHaveEmoji` first.
  return fmt::format(R"(<sprite="{}" name="{}">)", spriteAsset->Name(), name);
}

bool EmojiResolver::IsHaveEmoji(const std::string& name) const {
  return IsAlive(spriteAsset) && spriteAsset->FindSprite(name);
}

bool EmojiResolver::IsEmoji(char32_t character) const {
  return std::ranges::any_of(pattens,
                             [&](const auto& pattern) { return Matches(pattern, character); });
}

// Looks at the form alone, so "[x]" counts even when no sprite has that name.
bool EmojiResolver::IsCustomEmoji(std::string_view text) { return !FindBracketForm(text).empty(); }

bool EmojiResolver::IsLegalUnicode(std::string_view text) { return IsWellFormedUtf8(text); }

}  // namespace tamrik
