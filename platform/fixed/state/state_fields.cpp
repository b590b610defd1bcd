/*
 * Carries out both directions of `StateFields`: with a document it reads, without one it appends
 * to the text. Reading keeps its position in `_place`; `EnterMember` moves it down to a member,
 * the value calls check and convert the node there, and `Member` moves it back to the owner, just
 * past that member. Writing keeps no position, as the text's last character tells whether a comma
 * is due.
 */
#include "platform/fixed/state/state_fields.h"

#include <charconv>

#include "platform/base/enum_names.h"
#include "platform/base/error.h"

namespace tamrik::fixed {
namespace {

using Kind = StateDocument::Kind;

constexpr auto kindNames =
    NamesOf<Kind>("null", "true or false", "an integer", "a string", "an array", "an object",
                  "a number that is no 64-bit integer");

}  // namespace

void StateFields::Value(bool& value) {
  if (IsReading()) {
    value = Expect(Kind::Bool).integer != 0;
  } else {
    *_text += value ? "true" : "false";
  }
}

void StateFields::Value(std::string& value) {
  if (!IsReading()) return WriteText(value);
  value = _document->Text(Expect(Kind::Text).text);
}

// Stored as the raw integer, so the value survives exactly; a number with a fraction, such as 1.5,
// fails on reading.
void StateFields::Value(Fixed& value) {
  if (!IsReading()) return WriteInteger(value.Raw());
  value = Fixed::FromRaw(Expect(Kind::Integer).integer);
}

void StateFields::Fail(std::string_view reason) const {
  throw Error("bad snapshot at {}: {}", _document ? _document->PathOf(_place.node) : "/", reason);
}

bool StateFields::EnterMember(std::string_view name) {
  if (!IsReading()) {
    WriteSeparator();
    WriteText(name);
    *_text += ':';
    return true;
  }
  const StateDocument& document = *_document;
  const auto enterWithin = [&](size_t child, size_t end) {
    while (child != end && document.Text(document[child].name) != name) child = document[child].end;
    if (child != end) _place = {child, child + 1};
    return child != end;
  };
  // Searches from the last member read to the end, then wraps round to the children before it.
  // After `b` of `a`, `b`, `c`, asking for `c` succeeds at once and asking for `a` wraps. If
  // neither part has the name, `_place` stays put.
  return enterWithin(_place.nextChild, document[_place.node].end) ||
         enterWithin(_place.node + 1, _place.nextChild);
}

void StateFields::Open(Kind kind) {
  if (IsReading()) {
    Expect(kind);
  } else {
    *_text += kind == Kind::Object ? '{' : '[';
  }
}

void StateFields::Close(char bracket) {
  if (!IsReading()) *_text += bracket;
}

// Reading ignores `isNull` and looks at the node; writing puts out the null itself. Either way,
// true means that no value follows.
bool StateFields::Null(bool isNull) {
  if (IsReading()) return (*_document)[_place.node].kind == Kind::Null;
  if (isNull) *_text += "null";
  return isNull;
}

const StateDocument::Node& StateFields::Expect(Kind kind) const {
  const StateDocument::Node& node = (*_document)[_place.node];
  if (node.kind != kind) {
    Fail(fmt::format("expected {}, found {}", kindNames[int(kind)], kindNames[int(node.kind)]));
  }
  return node;
}

// `Array` calls this before the kind is checked. A leaf ends at the next index and so counts 0,
// after which `Open` fails.
size_t StateFields::ChildCount() const {
  size_t count = 0;
  const size_t end = (*_document)[_place.node].end;
  for (size_t child = _place.node + 1; child != end; child = (*_document)[child].end) ++count;
  return count;
}

std::string_view StateFields::CurrentName() const {
  return _document->Text((*_document)[_place.node].name);
}

int64_t StateFields::ReadInteger(int64_t least, int64_t most) const {
  const int64_t value = Expect(Kind::Integer).integer;
  if (value < least || value > most) {
    Fail(fmt::format("{} is out of the range {} to {}", value, least, most));
  }
  return value;
}

void StateFields::WriteSeparator() {
  // A bracket inside a string cannot be mistaken for an opening one, since the closing quote comes
  // after it.
  if (_text->back() != '{' && _text->back() != '[') *_text += ',';
}

void StateFields::WriteInteger(int64_t value) {
  // Just enough for the longest value, -9223372036854775808: a sign and 19 digits.
  char digits[20];
  _text->append(digits, std::to_chars(digits, std::end(digits), value).ptr);
}

void StateFields::WriteText(std::string_view text) {
  *_text += '"';
  for (const char c : text) {
    // Without the cast, bytes of multi-byte UTF-8 characters would count as control characters
    // wherever `char` is signed.
    if (uint8_t(c) < ' ') {
      *_text += fmt::format("\\u{:04x}", int(c));
      continue;
    }
    if (c == '"' || c == '\\') *_text += '\\';
    *_text += c;
  }
  *_text += '"';
}

}  // namespace tamrik::fixed
