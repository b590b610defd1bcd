#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tamrik::fixed {

/// Parsed JSON as one flat array, in the order of the text. A world has one member per body, which
/// `Json` would take quadratic time to parse; this takes linear time at any size and depth.
class StateDocument {
 public:
  /// `Other` is a number that is no signed 64-bit integer; `Count` counts the kinds.
  enum class Kind { Null, Bool, Integer, Text, Array, Object, Other, Count };

  struct Slice {
    size_t begin = 0;
    size_t size = 0;
  };

  /// The root is node 0. A node's children follow it directly, each at the `end` of the last.
  struct Node {
    Kind kind = Kind::Null;
    size_t end = 0;
    int64_t integer = 0;
    Slice name;
    Slice text;
  };

  /// Fails if the text is malformed.
  explicit StateDocument(std::string_view text);

  const Node& operator[](size_t node) const { return _nodes[node]; }
  std::string_view Text(Slice slice) const { return {_texts.data() + slice.begin, slice.size}; }

  /// Such as `/clonedPhysics/3/_sweep/C`; for error messages.
  std::string PathOf(size_t node) const;

 private:
  class Builder;

  std::vector<Node> _nodes;
  std::string _texts;
};

}  // namespace tamrik::fixed
