/*
 * Stores one tick's input as entries in a single ordered map and turns it into bytes and back.
 * AppendTo writes a count byte and then, for each entry, its key, a type code and the value; Read
 * takes them back in that order and stores them through Set, so the entry limit holds on both
 * paths. Because the map is ordered, equal inputs give equal bytes whatever the order of the Set
 * calls.
 */
#include "runtime/simulation/lockstep/input_data.h"

namespace tamrik {
namespace {

using fixed::Fixed;

// These numbers go into the bytes, so a new type belongs at the end. They differ from the index in
// Value: text is 1 here but 3 there.
enum class TypeCode : uint8_t { Byte, Text, Int, Number, Vector3, Vector2, ByteArray };

struct ValueWriter {
  void operator()(uint8_t value) { AppendInteger(Begin(TypeCode::Byte), value); }
  void operator()(int32_t value) { AppendInteger(Begin(TypeCode::Int), value); }
  void operator()(const std::string& text) { AppendSized(Begin(TypeCode::Text), text); }
  void operator()(const InputData::ByteArray& array) {
    AppendSized(Begin(TypeCode::ByteArray), array.bytes);
  }
  void operator()(Fixed value) { Numbers(TypeCode::Number, {value}); }
  void operator()(const fixed::Vector3& v) { Numbers(TypeCode::Vector3, {v.x, v.y, v.z}); }
  void operator()(const fixed::Vector2& v) { Numbers(TypeCode::Vector2, {v.x, v.y}); }

  std::string& Begin(TypeCode type) { return bytes += static_cast<char>(type); }

  void Numbers(TypeCode type, std::initializer_list<Fixed> numbers) {
    Begin(type);
    for (const Fixed number : numbers) AppendInteger(bytes, number.Raw());
  }

  std::string& bytes;
};

InputData::Value ReadValue(ByteReader& reader) {
  const auto number = [&] { return Fixed::FromRaw(reader.Read<int64_t>()); };
  const auto type = reader.Read<uint8_t>();
  switch (static_cast<TypeCode>(type)) {
    case TypeCode::Byte:
      return reader.Read<uint8_t>();
    case TypeCode::Text:
      return std::string(ReadSized(reader));
    case TypeCode::Int:
      return reader.Read<int32_t>();
    case TypeCode::Number:
      return number();
    case TypeCode::Vector3:
      return fixed::Vector3{number(), number(), number()};
    case TypeCode::Vector2:
      return fixed::Vector2{number(), number()};
    case TypeCode::ByteArray:
      return InputData::ByteArray{std::string(ReadSized(reader))};
  }
  throw Error("an input has a value of the unknown type {}", type);
}

}  // namespace

void InputData::Set(uint8_t key, Value value) {
  const std::pair place(value.index(), key);
  // Only a new place counts against the limit; a full input can still replace an entry. The place
  // pairs table and key, so a byte and a text under key 5 are two entries.
  if (_entries.size() == maxEntries && !_entries.contains(place)) {
    throw Error("an input holds at most {} entries", maxEntries);
  }
  _entries.insert_or_assign(place, std::move(value));
}

void InputData::AppendTo(std::string& bytes) const {
  AppendInteger(bytes, static_cast<uint8_t>(_entries.size()));
  for (const auto& [place, value] : _entries) {
    AppendInteger(bytes, place.second);
    // A byte 7 under key 5 as the only entry gives 1, 5, 0, 7: count, key, type code, value.
    std::visit(ValueWriter{bytes}, value);
  }
}

InputData InputData::Read(ByteReader& reader) {
  InputData input;
  for (int left = reader.Read<uint8_t>(); left > 0; --left) {
    // The key is read in a statement of its own, since the order in which a call's arguments are
    // evaluated is not fixed.
    const auto key = reader.Read<uint8_t>();
    input.Set(key, ReadValue(reader));
  }
  return input;
}

const SharedInput& EmptyInput() {
  static const SharedInput empty = std::make_shared<InputData>();
  return empty;
}

void AppendSized(std::string& bytes, std::string_view content) {
  AppendInteger(bytes, static_cast<int32_t>(content.size()));
  bytes += content;
}

// Unsigned, so that a negative length is one that is too long.
std::string_view ReadSized(ByteReader& reader) { return reader.Take(reader.Read<uint32_t>()); }

}  // namespace tamrik
