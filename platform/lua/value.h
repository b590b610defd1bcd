#pragma once

#include <tuple>
#include <vector>

#include "platform/lua/binding/call.h"

namespace tamrik::lua {

/// How a native type crosses into and out of Lua; see convert.h, which callers of the member
/// templates below must include.
template <class T>
struct Convert;

template <class T>
void Push(Stack stack, T&& value) {
  Convert<std::remove_cvref_t<std::decay_t<T>>>::Push(stack, std::forward<T>(value));
}

class Function;
class Table;

/// A handle on any Lua value. Copies share it; it reads as nil once its state is closed. Handles
/// may be copied, tested and dropped on any thread, and used on the main thread only.
class Value {
 public:
  Value() = default;
  Value(std::nullptr_t) {}
  explicit Value(std::shared_ptr<const Slot> slot)
      : _slot(std::move(slot)), _link(_slot->link.get()), _reference(_slot->reference) {}

  /// Whether it holds anything but nil.
  explicit operator bool() const { return _slot && _link->usable.load(std::memory_order_relaxed); }

  /// Whether both hold the same table, function or instance, or both nil.
  bool operator==(const Value& other) const { return Identity() == other.Identity(); }
  const void* Identity() const;

  Kind GetKind() const;

  /// As Lua's `tostring` gives it.
  std::string ToText() const;

  /// Unset where the table or userdata holds no function under that key.
  Function GetFunction(std::string_view key) const;

  /// False for nil.
  template <class T>
  bool Is() const {
    if (!*this) return false;
    Call call(GetLink(), 1);
    return Convert<T>::Is(call.GetStack(), PushTo(call));
  }

  /// Fails for nil and for a value of another type.
  template <class T>
  T As() const {
    Call call(GetLink(), 1);
    return TakeResult<T>(call, PushTo(call));
  }

 protected:
  friend class Stack;
  friend class Function;  // Which reads a table's reference.

  Link& GetLink() const {
    if (!_slot) throw Error("the Lua value is nil");
    return *_link;
  }
  int PushTo(Call& call) const;

  template <class T>
  static T TakeResult(Call& call, int index) {
    try {
      return Convert<T>::Get(call.GetStack(), index);
    } catch (const Mismatch& mismatch) {
      throw Error("a script gave a wrong value ({})", mismatch.what());
    }
  }

  std::shared_ptr<const Slot> _slot;
  // The slot's, repeated here: a call to each of thousands of scripts then misses the cache less.
  Link* _link = nullptr;
  int _reference = 0;
};

/// As a last parameter: the rest of a call's arguments. As an argument or result: each value in
/// turn.
struct Arguments {
  std::vector<Value> values;
};

/// How many Lua values stand for one `T`.
template <class T>
inline constexpr int valueCount = 1;
template <>
inline constexpr int valueCount<void> = 0;
template <class... T>
inline constexpr int valueCount<std::tuple<T...>> = sizeof...(T);

template <class T>
int CountValues(const T& value) {
  if constexpr (std::is_same_v<T, Arguments>) {
    return static_cast<int>(value.values.size());
  } else {
    return valueCount<T>;
  }
}

class Function : public Value {
 public:
  Function() = default;
  Function(std::nullptr_t) {}
  /// Unset unless `value` holds a function.
  explicit Function(const Value& value)
      : Value(value.GetKind() == Kind::Function ? value : nullptr) {}

  /// Pass `nullptr` for nil; ask for a tuple to get several results. A script's error is thrown as
  /// a `ScriptError`. The function may drop this handle while it runs.
  template <class Result = void, class... Args>
  Result Invoke(Args&&... args) const {
    const int count = (CountValues(args) + ... + 0);
    Call call(GetLink(), count + 1);
    call.GetStack().PushValue(*this);
    (Push(call.GetStack(), std::forward<Args>(args)), ...);
    [[maybe_unused]] const int first = call.Run(count, valueCount<Result>);
    if constexpr (!std::is_void_v<Result>) return TakeResult<Result>(call, first);
  }

  /// What `Invoke(table, nullptr)` calls, to be run while this handle and the table's are held.
  /// Unset if this is.
  TableCall WithTable(const Table& table) const;
};

/// Reads and writes go through metamethods, and may fail as a script's would.
class Table : public Value {
 public:
  Table() = default;
  Table(std::nullptr_t) {}
  /// Unset unless `value` holds a table.
  explicit Table(const Value& value) : Value(value.GetKind() == Kind::Table ? value : nullptr) {}

  template <class T = Value, class Key>
  T Get(const Key& key) const {
    Call call(GetLink(), 3);
    call.PushGetter();
    PushAll(call, key);
    return TakeResult<T>(call, call.Run(2, 1));
  }

  template <class Key, class T>
  void Set(const Key& key, T&& value) const {
    Call call(GetLink(), 4);
    call.PushSetter();
    PushAll(call, key, std::forward<T>(value));
    call.Run(3, 0);
  }

  /// Stores under the last part of a dotted path; every earlier part must hold a table.
  template <class T>
  void SetPath(std::string_view path, T&& value) const {
    Call call(GetLink(), 4);
    call.PushPathSetter();
    PushAll(call, path, std::forward<T>(value));
    call.Run(3, 0);
  }

 private:
  template <class... Args>
  void PushAll(Call& call, Args&&... args) const {
    call.GetStack().PushValue(*this);
    (Push(call.GetStack(), std::forward<Args>(args)), ...);
  }
};

}  // namespace tamrik::lua
