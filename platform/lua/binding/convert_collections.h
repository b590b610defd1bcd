/*
 * Converts containers between native values and the Lua stack, building on the converter of each
 * element type. Lists and arrays become tables with keys from 1, maps become tables with their own
 * keys, and a tuple or `Arguments` takes several stack slots. For lists and maps `Is` looks only
 * at the outer table, so a wrong element surfaces later, in `Get`.
 */
#pragma once

#include <array>

#include "platform/base/text.h"
#include "platform/lua/binding/convert_basics.h"

// Lists and maps cross as tables, by copy; tuples as several values.
namespace tamrik::lua {

// A `std::string` has `push_back` too, so it is excluded by name; otherwise it would match as a
// list of characters.
template <class T>
concept List = !std::same_as<T, std::string> && !std::same_as<T, Json> &&
               requires(T & list, typename T::value_type element) {
  list.push_back(element);
};

template <class T>
concept Map = requires {
  typename T::mapped_type;
};

template <class Sequence>
struct ConvertSequence {
  using Element = typename Sequence::value_type;

  static std::string Name() { return Convert<Element>::Name() + "[]"; }
  static bool Is(Stack stack, int index) { return stack.KindAt(index) == Kind::Table; }
  static void Push(Stack stack, const Sequence& sequence) {
    stack.PushTable();
    int64_t position = 0;
    for (const Element& element : sequence) {
      // Raised before it is pushed, so the first element gets key 1, where Lua sequences start.
      stack.PushInteger(++position);
      Convert<Element>::Push(stack, element);
      stack.SetEntry();
    }
  }
};

template <List T>
struct Convert<T> : ConvertSequence<T> {
  static T Get(Stack stack, int index) {
    T list;
    stack.ForEachElement(index, [&](int element) {
      list.push_back(Convert<typename T::value_type>::Get(stack, element));
    });
    return list;
  }
};

template <class T, size_t size>
struct Convert<std::array<T, size>> : ConvertSequence<std::array<T, size>> {
  static std::array<T, size> Get(Stack stack, int index) {
    const std::vector<T> list = Convert<std::vector<T>>::Get(stack, index);
    // For a size of 3, a table read as 2 or 4 elements is refused rather than padded or cut.
    if (list.size() != size) throw Mismatch(index, fmt::format("{} elements expected", size));
    std::array<T, size> array;
    std::copy(list.begin(), list.end(), array.begin());
    return array;
  }
};

template <Map T>
struct Convert<T> {
  using Keys = Convert<typename T::key_type>;
  using Values = Convert<typename T::mapped_type>;

  static std::string Name() { return "{[" + Keys::Name() + "]: " + Values::Name() + "}"; }
  static bool Is(Stack stack, int index) { return stack.KindAt(index) == Kind::Table; }
  static T Get(Stack stack, int index) {
    T map;
    stack.ForEachEntry(index, [&](int key, int value) {
      // Where two Lua keys convert to one native key, `emplace` in a map with unique keys keeps
      // the entry met first.
      map.emplace(Keys::Get(stack, key), Values::Get(stack, value));
    });
    return map;
  }
  static void Push(Stack stack, const T& map) {
    stack.PushTable();
    for (const auto& [key, value] : map) {
      Keys::Push(stack, key);
      Values::Push(stack, value);
      stack.SetEntry();
    }
  }
};

/// "a, b, c"
template <class... T>
std::string JoinNames() {
  std::string names;
  ((names += (names.empty() ? "" : ", ") + Convert<std::remove_cvref_t<T>>::Name()), ...);
  return names;
}

template <class... T>
struct Convert<std::tuple<T...>> {
  static std::string Name() { return JoinNames<T...>(); }
  // Each element has its own slot: a tuple of three at index 2 is read from slots 2, 3 and 4.
  static std::tuple<T...> Get(Stack stack, int index) {
    return [&]<int... offset>(std::integer_sequence<int, offset...>) {
      return std::tuple<T...>{Convert<T>::Get(stack, index + offset)...};
    }
    (std::make_integer_sequence<int, sizeof...(T)>());
  }
  static void Push(Stack stack, const std::tuple<T...>& values) {
    std::apply([&](const auto&... value) { (lua::Push(stack, value), ...); }, values);
  }
};

/// Whichever it holds; as a parameter, the first alternative that suits.
template <class... T>
struct Convert<std::variant<T...>> {
  static std::string Name() { return ReplaceAll(JoinNames<T...>(), ", ", " | "); }
  static bool Is(Stack stack, int index) { return (Convert<T>::Is(stack, index) || ...); }
  // The fold stops at the first alternative whose `Is` holds, so their order matters: with a
  // vector declared before a map, a table becomes the vector, since both accept any table. The
  // first alternative must be default constructible, because `value` starts out holding it.
  static std::variant<T...> Get(Stack stack, int index) {
    std::variant<T...> value;
    const bool suits = ((Convert<T>::Is(stack, index) &&
                         (value.template emplace<T>(Convert<T>::Get(stack, index)), true)) ||
                        ...);
    if (!suits) stack.Expected(index, Name());
    return value;
  }
  static void Push(Stack stack, const std::variant<T...>& value) {
    std::visit([&](const auto& alternative) { lua::Push(stack, alternative); }, value);
  }
};

template <>
struct Convert<Arguments> {
  static std::string Name() { return "..."; }
  static bool Is(Stack, int) { return true; }
  static Arguments Get(Stack stack, int index) {
    Arguments rest;
    // An index past the top gives an empty list, so a call may pass nothing here.
    for (; index <= stack.Top(); ++index) rest.values.push_back(stack.GetValue(index));
    return rest;
  }
  static void Push(Stack stack, const Arguments& rest) {
    // The number of values is known only at run time, so room is asked for before the first push.
    stack.Reserve(CountValues(rest) + 1);
    for (const Value& value : rest.values) stack.PushValue(value);
  }
};

}  // namespace tamrik::lua
