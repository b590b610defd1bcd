#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/base/bytes.h"
#include "platform/fixed/vector2.h"
#include "platform/fixed/vector3.h"

namespace tamrik {

/// What one player does in one tick: a table for each type of value, each keyed by a byte.
class InputData {
 public:
  struct ByteArray {
    std::string bytes;
    bool operator==(const ByteArray&) const = default;
  };

  /// In the order in which the tables are written.
  using Value = std::variant<uint8_t, ByteArray, int32_t, std::string, fixed::Fixed, fixed::Vector3,
                             fixed::Vector2>;

  /// In all tables together: their count is written as one byte.
  static constexpr size_t maxEntries = 255;

  /// Fails, and changes nothing, if that would make too many entries.
  void Set(uint8_t key, Value value);

  /// Zero or empty if there is no such entry.
  template <class Type>
  Type Get(uint8_t key) const {
    const auto found = _entries.find({Value(Type()).index(), key});
    return found == _entries.end() ? Type() : std::get<Type>(found->second);
  }

  void AppendTo(std::string& bytes) const;
  static InputData Read(ByteReader& reader);

  bool operator==(const InputData&) const = default;

 private:
  std::map<std::pair<size_t, uint8_t>, Value> _entries;  // by table, then key
};

/// An input that is complete, and so is shared rather than copied. Never null.
using SharedInput = std::shared_ptr<const InputData>;
using InputsByTick = std::map<int, SharedInput>;

const SharedInput& EmptyInput();

/// Bytes after their length as a 32-bit integer.
void AppendSized(std::string& bytes, std::string_view content);
std::string_view ReadSized(ByteReader& reader);

}  // namespace tamrik
