#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/fixed/fixed.h"
#include "platform/fixed/state/state_document.h"

namespace tamrik::fixed {

/// Writes a physics state as compact JSON, or reads it back, from one list of its fields:
///
///     void ListFields(StateFields& fields, Sweep& sweep) {
///       fields("A", sweep.angle);
///       fields("C", sweep.center);
///     }
///
/// `ListFields` is found by argument-dependent look-up. Reading leaves the field of an absent
/// member as it is and fails, naming the place, on a value that does not fit. It changes the state
/// as it goes, so load into a copy. Writing changes nothing. Both take time linear in the text.
class StateFields {
 public:
  /// Appends to `text`.
  explicit StateFields(std::string& text) : _text(&text) {}
  explicit StateFields(const StateDocument& document) : _document(&document) {}

  bool IsReading() const { return _document != nullptr; }

  /// The members below give false when reading finds them absent.
  template <class T>
  bool operator()(std::string_view name, T& field) {
    return Member(name, [&] { Value(field); });
  }

  /// An integer or an enumeration that must lie in [least, most].
  template <class T>
  bool Ranged(std::string_view name, T& field, std::type_identity_t<T> least,
              std::type_identity_t<T> most) {
    return Member(name, [&] { Integer(field, int64_t(least), int64_t(most)); });
  }

  /// A value that follows from other fields, or is only scratch within a step. It is written, and
  /// on reading only checked for its type.
  template <class T>
  bool Derived(std::string_view name, T value) {
    return (*this)(name, value);
  }

  /// An object whose members `listFields()` lists.
  template <class Lister>
  bool Nested(std::string_view name, Lister listFields) {
    return Member(name, [&] { Object(listFields); });
  }

  /// An array of objects whose members `listFields(item)` lists.
  template <class T, class Lister>
  bool List(std::string_view name, std::vector<T>& items, Lister listFields) {
    return Member(name, [&] { Array(items, [&](T& item) { Object([&] { listFields(item); }); }); });
  }

  /// An object with one member per item, named `nameOf(item)`, whose members `listFields(item)`
  /// lists. Reading replaces the items, in the order of the text and repeats included; each starts
  /// out as `itemNamed(name)`.
  template <class T, class Namer, class Maker, class Lister>
  bool Map(std::string_view name, std::vector<T>& items, Namer nameOf, Maker itemNamed,
           Lister listFields) {
    return Nested(name, [&] {
      if (!IsReading()) {
        for (T& item : items) Nested(nameOf(item), [&] { listFields(item); });
        return;
      }
      std::vector<T> read;
      read.reserve(ChildCount());
      ReadChildren([&] {
        T& item = read.emplace_back(itemNamed(CurrentName()));
        Object([&] { listFields(item); });
      });
      items = std::move(read);
    });
  }

  /// A member of any other form: `visitValue()` makes one of the calls below.
  template <class Visit>
  bool Member(std::string_view name, Visit visitValue) {
    const size_t owner = _place.node;
    if (!EnterMember(name)) return false;
    visitValue();
    if (IsReading()) _place = {owner, (*_document)[_place.node].end};
    return true;
  }

  template <class Lister>
  void Object(Lister listFields) {
    Open(StateDocument::Kind::Object);
    listFields();
    Close('}');
  }

  /// Reading replaces the items; each starts out with its default value.
  template <class T, class Visit>
  void Array(std::vector<T>& items, Visit visitValue) {
    if (IsReading()) items.assign(ChildCount(), T());
    Elements(items, visitValue);
  }

  void Value(bool& value);
  void Value(std::string& value);

  template <std::integral T>
  void Value(T& value) {
    static_assert(std::in_range<int64_t>(std::numeric_limits<T>::max()));
    Integer(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
  }

  /// Null stands for none.
  template <class T>
  void Value(std::optional<T>& value) {
    if (Null(!value)) return value.reset();
    Value(value ? *value : value.emplace());
  }

  template <class T>
  void Value(std::vector<T>& items) {
    Array(items, [&](T& item) { Value(item); });
  }

  template <class T, size_t size>
  void Value(std::array<T, size>& items) {
    if (IsReading() && ChildCount() != size) Fail("the array has the wrong length");
    Elements(items, [&](T& item) { Value(item); });
  }

  void Value(Fixed& value);

  template <class State>
  requires requires(StateFields& fields, State& state) { ListFields(fields, state); }
  void Value(State& state) {
    Object([&] { ListFields(*this, state); });
  }

  /// Fails the load at the value being read.
  [[noreturn]] void Fail(std::string_view reason) const;

 private:
  struct Place {
    size_t node = 0;
    /// Where to look first for a member: they are mostly asked for in the order they were written.
    size_t nextChild = 1;
  };

  template <class T>
  void Integer(T& field, int64_t least, int64_t most) {
    if (!IsReading()) return WriteInteger(int64_t(field));
    field = T(ReadInteger(least, most));
  }

  template <class Items, class Visit>
  void Elements(Items& items, Visit visitValue) {
    Open(StateDocument::Kind::Array);
    if (IsReading()) return ReadChildren([&, i = size_t(0)]() mutable { visitValue(items[i++]); });
    for (auto& item : items) {
      WriteSeparator();
      visitValue(item);
    }
    Close(']');
  }

  template <class Visit>
  void ReadChildren(Visit visitValue) {
    const Place owner = _place;
    const size_t end = (*_document)[owner.node].end;
    for (size_t child = owner.node + 1; child != end; child = (*_document)[child].end) {
      _place = {child, child + 1};
      visitValue();
    }
    _place = owner;
  }

  bool EnterMember(std::string_view name);
  void Open(StateDocument::Kind kind);
  void Close(char bracket);
  bool Null(bool isNull);

  const StateDocument::Node& Expect(StateDocument::Kind kind) const;
  size_t ChildCount() const;
  std::string_view CurrentName() const;
  int64_t ReadInteger(int64_t least, int64_t most) const;

  void WriteSeparator();
  void WriteInteger(int64_t value);
  void WriteText(std::string_view text);

  std::string* _text = nullptr;
  const StateDocument* _document = nullptr;
  Place _place;
};

/// The compact JSON text of the object whose members `listFields(fields)` lists.
template <class Lister>
std::string WriteFields(Lister listFields) {
  std::string text;
  StateFields fields(text);
  fields.Object([&] { listFields(fields); });
  return text;
}

/// The reverse of `WriteFields`.
template <class Lister>
void ReadFields(std::string_view text, Lister listFields) {
  const StateDocument document(text);
  StateFields fields(document);
  fields.Object([&] { listFields(fields); });
}

template <class State>
std::string Serializer(const State& state) {
  return WriteFields([&](StateFields& fields) { ListFields(fields, const_cast<State&>(state)); });
}

template <class State>
void Deserializer(State& state, std::string_view text) {
  ReadFields(text, [&](StateFields& fields) { ListFields(fields, state); });
}

}  // namespace tamrik::fixed
