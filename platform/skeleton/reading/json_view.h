#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/error.h"
#include "platform/base/json_fwd.h"
#include "platform/base/math.h"
#include "platform/skeleton/data/named.h"

namespace tamrik::skeleton {

/// A value in a JSON document from outside, or the absence of one; null counts as absent. Reading
/// it as what it is not fails with its path. The document must outlive the view.
class JsonView {
 public:
  /// `path` is what errors call the value.
  JsonView(const Json& value, std::string path) : JsonView(&value, {}, std::move(path)) {}

  explicit operator bool() const;
  const Json& Value() const { return *Required()._value; }
  /// The name of this value in its object.
  const std::string& Key() const { return _key; }
  /// Fails if the value is absent.
  const JsonView& Required() const;

  // An absent value has no members and no items.
  JsonView operator[](std::string_view key) const;
  std::vector<JsonView> Members() const;
  std::vector<JsonView> Items() const;

  // Without a fallback the value is required. Integers are truncated towards zero.
  float Number() const;
  int Integer() const;
  std::string Text() const;
  std::vector<float> Numbers() const;
  float Number(float fallback) const { return *this ? Number() : fallback; }
  int Integer(int fallback) const { return *this ? Integer() : fallback; }
  std::string Text(std::string fallback) const { return *this ? Text() : fallback; }
  bool Flag(bool fallback) const;
  /// From "RRGGBBAA" or "RRGGBB"; white if absent.
  Color HexColor() const;
  /// Two numbers of this object.
  Vector2 Pair(std::string_view xKey, std::string_view yKey, float fallback = 0) const;

  /// The position of this text among lower-case `names`, in any letter case; the first if absent.
  template <class Enum>
  Enum Choice(std::initializer_list<std::string_view> names) const {
    return static_cast<Enum>(ChoiceIndex(names));
  }

  /// The position of the item that this text names, or that this value's key names.
  template <class Item>
  int TextAmong(const std::vector<Item>& items, std::string_view what) const {
    return Among(items, Text(), what);
  }
  template <class Item>
  int KeyAmong(const std::vector<Item>& items, std::string_view what) const {
    return Among(items, _key, what);
  }

  template <class... Args>
  [[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) const {
    throw Error("{} {}", _path, fmt::format(format, std::forward<Args>(args)...));
  }

 private:
  JsonView(const Json* value, std::string key, std::string path)
      : _value(value), _key(std::move(key)), _path(std::move(path)) {}

  JsonView Member(const Json* value, std::string_view key) const;
  int ChoiceIndex(std::initializer_list<std::string_view> names) const;

  template <class Item>
  int Among(const std::vector<Item>& items, std::string_view name, std::string_view what) const {
    const int index = IndexOf(items, name);
    if (index == notFound) Fail("names the {} '{}', which does not exist", what, name);
    return index;
  }

  const Json* _value;
  std::string _key;
  std::string _path;
};

}  // namespace tamrik::skeleton
