/*
 * Turns JSON text into the flat node array as the parser reports each value. `Builder` appends one
 * node per value and copies names and strings into one shared buffer, to which nodes refer by
 * offset, so they stay valid when it grows. `PathOf` later hops from `end` to `end` to find the
 * way down to a node.
 */
#include "platform/fixed/state/state_document.h"

#include <utility>

#include "platform/base/error.h"
#include "platform/base/json.h"

namespace tamrik::fixed {

/// Receives the parser's events, under the names that the parser calls.
class StateDocument::Builder {
 public:
  explicit Builder(StateDocument& document) : _nodes(document._nodes), _texts(document._texts) {}

  bool null() { return Add(Kind::Null); }
  bool boolean(bool value) { return Add(Kind::Bool, value); }
  bool number_integer(int64_t value) { return Add(Kind::Integer, value); }
  bool number_unsigned(uint64_t value) {
    return std::in_range<int64_t>(value) ? Add(Kind::Integer, int64_t(value)) : Add(Kind::Other);
  }
  bool number_float(Json::number_float_t, const std::string&) { return Add(Kind::Other); }
  bool binary(const Json::binary_t&) { return Add(Kind::Other); }
  bool string(const std::string& text) { return Add(Kind::Text, 0, Keep(text)); }
  bool start_object(size_t) { return Open(Kind::Object); }
  bool end_object() { return Close(); }
  bool start_array(size_t) { return Open(Kind::Array); }
  bool end_array() { return Close(); }

  bool key(const std::string& name) {
    _name = Keep(name);
    return true;
  }

  bool parse_error(size_t, const std::string&, const std::exception& failure) {
    const std::string_view message = failure.what();
    throw Error("malformed JSON: {}", message.substr(message.find("] ") + 2, 200));
  }

 private:
  Slice Keep(const std::string& text) {
    _texts += text;
    return {_texts.size() - text.size(), text.size()};
  }

  bool Add(Kind kind, int64_t integer = 0, Slice text = {}) {
    // The index after this node is a leaf's final `end`; `Close` overwrites it for a container,
    // once its children are in. Taking `_name` also clears it, so array elements stay nameless.
    _nodes.push_back({kind, _nodes.size() + 1, integer, std::exchange(_name, {}), text});
    return true;
  }

  bool Open(Kind kind) {
    _open.push_back(_nodes.size());
    return Add(kind);
  }

  bool Close() {
    _nodes[_open.back()].end = _nodes.size();
    _open.pop_back();
    return true;
  }

  std::vector<Node>& _nodes;
  std::string& _texts;
  std::vector<size_t> _open;
  Slice _name;
};

StateDocument::StateDocument(std::string_view text) {
  constexpr size_t typicalBytesPerNode = 10;
  _nodes.reserve(text.size() / typicalBytesPerNode);
  // Decoded strings are never longer than their JSON form, so this is room enough for all of them.
  _texts.reserve(text.size());
  Builder builder(*this);
  Json::sax_parse(text, &builder);
}

std::string StateDocument::PathOf(size_t node) const {
  std::string path;
  for (size_t parent = 0; parent != node;) {
    size_t child = parent + 1;
    size_t position = 0;
    // Skips the siblings that end at or before the node. In {"a":[5,7]} the 7 is node 3: node 1
    // ends at 4 and gives `/a`, then node 2 ends at 3 and is passed over, giving `/a/1`.
    for (; _nodes[child].end <= node; child = _nodes[child].end) ++position;
    path += '/';
    if (_nodes[parent].kind == Kind::Array) path += std::to_string(position);
    path += Text(_nodes[child].name);
    parent = child;
  }
  return path.empty() ? "/" : path;
}

}  // namespace tamrik::fixed
