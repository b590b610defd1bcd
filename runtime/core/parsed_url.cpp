/*
 * Splits a host message into query pairs and an event name, which is taken from the part before
 * the '?'. The query is stored first, so "event" comes last, unless the query has a key of that
 * name, whose value the event is then appended to. `Add` and `Get` both lower the key's case,
 * which makes the lookup ignore it.
 */
#include "runtime/core/parsed_url.h"

#include "platform/base/text.h"
#include "platform/base/utf8.h"

namespace tamrik {

std::optional<ParsedUrl> ParsedUrl::Parse(std::string_view url) {
  const size_t question = url.find('?');
  const std::string_view head = url.substr(0, question);
  if (head.empty() || question == url.size() - 1) return std::nullopt;

  ParsedUrl parsed;
  // Without a '?', `question` is npos and adding 1 wraps to 0, the start of the URL.
  parsed.AddQuery(url.substr(question + 1));  // All of it where there is no '?'.

  const size_t at = head.find('@');
  const size_t mark = at != head.npos ? at : head.find(':');
  if (mark == head.size() - 1) return std::nullopt;
  const size_t event = mark == head.npos ? 0 : mark + (mark == at ? sizeof "@" : sizeof "://") - 1;
  // "a:b" would start its event at 4, past its end, where `substr` throws; it gets no event.
  if (event <= head.size()) parsed.Add("event", head.substr(event));
  return parsed;
}

// In each piece, the key is the first run of word characters that has a '=' and a value after it.
void ParsedUrl::AddQuery(std::string_view query) {
  for (const std::string& piece : Split(query, '&')) {
    size_t keyStart = 0;
    for (std::string_view rest = piece; !rest.empty();) {
      const size_t position = piece.size() - rest.size();
      const char32_t character = TakeCharacter(rest).codePoint.value_or(0xFFFD);
      // "x y=1=2" gives the key "y" and the value "1=2": the space restarts the key, and the first
      // usable '=' ends the search.
      if (character == '=' && position > keyStart && !rest.empty()) {
        Add(piece.substr(keyStart, position - keyStart), rest);
        break;
      }
      if (!IsWordCharacter(character)) keyStart = piece.size() - rest.size();
    }
  }
}

void ParsedUrl::Add(std::string_view key, std::string_view value) {
  std::string lower = ToLower(key);
  for (auto& [known, values] : _pairs) {
    // "a=1&A=2" ends up as one pair, "a" with "1,2".
    if (known == lower) return void(values.append(",").append(value));
  }
  _pairs.emplace_back(std::move(lower), value);
}

std::optional<std::string> ParsedUrl::Get(std::string_view key) const {
  const std::string lower = ToLower(key);
  for (const auto& [known, values] : _pairs) {
    if (known == lower) return values;
  }
  return std::nullopt;
}

std::vector<std::string> ParsedUrl::AllKeys() const {
  std::vector<std::string> keys;
  for (const auto& pair : _pairs) keys.push_back(pair.first);
  return keys;
}

}  // namespace tamrik
