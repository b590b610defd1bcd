/*
 * Reads JSON values with a check of their type before each conversion. Going down to a member or
 * item extends the path, so an error can name a place such as "skeleton.bones[3].length". Absence
 * is passed down as well: a member of an absent value is absent, and this fails only when
 * something required is read from it.
 */
#include "platform/skeleton/reading/json_view.h"

#include <algorithm>
#include <cmath>

#include "platform/base/json.h"
#include "platform/base/text.h"

namespace tamrik::skeleton {
namespace {

/// Far beyond any real skeleton, and within an `int`.
constexpr double largestNumber = 2e9;

// The type is checked first, as the conversion is meant for numbers. A NaN fails the comparison
// and is refused too.
bool IsUsableNumber(const Json& value) {
  return value.is_number() && std::abs(value.get<double>()) <= largestNumber;
}

}  // namespace

JsonView::operator bool() const { return _value && !_value->is_null(); }

const JsonView& JsonView::Required() const {
  if (!*this) Fail("is missing");
  return *this;
}

// `value` may be null. The absent view still gets its key and path, so that a later failure can
// say what is missing.
JsonView JsonView::Member(const Json* value, std::string_view key) const {
  return {value, std::string(key), fmt::format("{}.{}", _path, key)};
}

JsonView JsonView::operator[](std::string_view key) const {
  if (!*this) return Member(nullptr, key);
  if (!_value->is_object()) Fail("must be an object");
  const auto found = _value->find(key);
  return Member(found == _value->end() ? nullptr : &*found, key);
}

std::vector<JsonView> JsonView::Members() const {
  std::vector<JsonView> members;
  if (!*this) return members;
  if (!_value->is_object()) Fail("must be an object");
  for (const auto& [key, value] : _value->get_ref<const Json::object_t&>()) {
    // `value` refers to the element within the document, not to a copy, so its address stays good
    // as long as the document does.
    members.push_back(Member(&value, key));
  }
  return members;
}

std::vector<JsonView> JsonView::Items() const {
  std::vector<JsonView> items;
  if (!*this) return items;
  if (!_value->is_array()) Fail("must be a list");
  for (const Json& item : *_value) {
    // The size before the item is added is the item's index.
    items.emplace_back(item, fmt::format("{}[{}]", _path, items.size()));
  }
  return items;
}

float JsonView::Number() const {
  // `Value` fails on an absent value, so `_value` can be followed after it. The other required
  // reads rely on this too.
  if (!IsUsableNumber(Value())) Fail("must be a number of a usable size");
  return _value->get<float>();
}

int JsonView::Integer() const {
  if (!Value().is_number()) Fail("must be a number");
  return TruncateToInt(_value->get<double>());
}

std::string JsonView::Text() const {
  if (!Value().is_string()) Fail("must be a text");
  return _value->get<std::string>();
}

std::vector<float> JsonView::Numbers() const {
  if (!Value().is_array() || !std::all_of(_value->begin(), _value->end(), IsUsableNumber)) {
    Fail("must be a list of numbers of a usable size");
  }
  return _value->get<std::vector<float>>();
}

bool JsonView::Flag(bool fallback) const {
  if (!*this) return fallback;
  if (!_value->is_boolean()) Fail("must be true or false");
  return _value->get<bool>();
}

Color JsonView::HexColor() const {
  std::string digits = Text("ffffffff");
  if (digits.size() == 6) digits += "ff";
  uint32_t bits = 0;
  // Taken after the alpha digits are appended, since appending may move the text.
  const char* end = digits.data() + digits.size();
  // Parsing must reach the end, so "0x123456" fails at its x despite having eight characters.
  if (digits.size() != 8 || std::from_chars(digits.data(), end, bits, 16).ptr != end) {
    Fail("must be a colour written as RRGGBBAA");
  }
  // "ff800040" gives red 1, green 128 / 255, blue 0 and alpha 64 / 255.
  const auto channel = [&](int shift) { return static_cast<float>(bits >> shift & 0xff) / 255; };
  return {channel(24), channel(16), channel(8), channel(0)};
}

Vector2 JsonView::Pair(std::string_view xKey, std::string_view yKey, float fallback) const {
  return {(*this)[xKey].Number(fallback), (*this)[yKey].Number(fallback)};
}

// `Choice` casts the position to its enum, so the names must stand in the order of the
// enumerators.
int JsonView::ChoiceIndex(std::initializer_list<std::string_view> names) const {
  if (!*this) return 0;
  const auto found = std::ranges::find(names, ToLowerAscii(Text()));
  if (found == names.end()) Fail("cannot be '{}'", Text());
  return static_cast<int>(found - names.begin());
}

}  // namespace tamrik::skeleton
