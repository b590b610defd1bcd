#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include <lua.h>

#include "platform/base/error.h"

namespace tamrik::lua {

class Type;
class Value;

enum class Kind { Nil, Boolean, Number, Text, Table, Function, Other };

/// A Lua value is not what native code asked for.
class Mismatch : public Error {
 public:
  Mismatch(int stackIndex, const std::string& problem) : Error("{}", problem), index(stackIndex) {}

  int index;
};

/// A view of a Lua stack, through which `Convert` moves values. Indices count from 1; one past the
/// top reads as nil. The reads that nearly every bound call makes are inline: a call into Lua's API
/// costs little, and one more call of our own around it as much again.
class Stack {
 public:
  explicit Stack(lua_State* state) : _state(state) {}

  lua_State* Raw() const { return _state; }

  int Top() const;
  void Pop(int count = 1);
  /// Makes room for that many more values.
  void Reserve(int count) const;
  Kind KindAt(int index) const;
  bool IsNil(int index) const { return KindAt(index) == Kind::Nil; }

  /// Throws a `Mismatch` that says what stands at `index` instead.
  [[noreturn]] void Expected(int index, const std::string& what) const;
  /// Throws a `Mismatch` that says the integer at `index` is out of the range.
  [[noreturn]] void OutOfRange(int index, int64_t number, int64_t lowest, int64_t highest) const;

  // Each `Get` throws a `Mismatch` unless the value is of its kind.
  bool GetBoolean(int index) const;
  double GetNumber(int index) const {
    int isNumber = 0;
    const double number = lua_tonumberx(_state, index, &isNumber);
    if (!isNumber) Expected(index, "number");
    return number;
  }
  bool IsInteger(int index) const;
  [[gnu::hot]] int64_t GetInteger(int index, int64_t lowest, int64_t highest) const {
    int isInteger = 0;
    const int64_t number = lua_tointegerx(_state, index, &isInteger);
    if (!isInteger) Expected(index, "integer");
    if (number < lowest || number > highest) OutOfRange(index, number, lowest, highest);
    return number;
  }
  int64_t GetEnumerator(int index, const Type& enumeration) const;
  /// Takes a number too. Valid while the value stays on the stack.
  std::string_view GetText(int index) const {
    size_t length = 0;
    const char* text = lua_tolstring(_state, index, &length);
    if (!text) Expected(index, "string");
    return {text, length};
  }
  Value GetValue(int index) const;

  void PushNil();
  void PushBoolean(bool value);
  void PushInteger(int64_t value);
  void PushNumber(double value);
  void PushText(std::string_view value);
  void PushValue(const Value& value);
  /// `function` finds its arguments from index 1 and returns how many results it pushed.
  void PushFunction(std::function<int(Stack)> function);

  /// Calls `visit` with the index of each element of the sequence at `table`.
  void ForEachElement(int table, const std::function<void(int)>& visit) const;
  /// Calls `visit` with the indices of each key and its value.
  void ForEachEntry(int table, const std::function<void(int, int)>& visit) const;
  void PushTable();
  /// Pops a value and the key below it into the table below those.
  void SetEntry();

  /// The type whose class table stands at `index`, or null.
  const Type* ToType(int index) const;
  void PushType(const Type& type);

  bool IsInstance(int index, const Type& type) const;
  /// Fails for a destroyed object too, unless `type` is usable when destroyed.
  void* GetInstance(int index, const Type& type) const;
  /// A share in the instance, destroyed or not; a value held inline is copied.
  std::shared_ptr<void> GetShared(int index, const Type& type) const;
  /// Pushes the one Lua value that stands for `instance`, as the most derived type declared for it.
  void PushShared(std::shared_ptr<void> instance, const Type& type);
  /// Pushes a new instance of a value type, and returns the storage to construct it in.
  void* PushInline(const Type& type);
  /// Pushes a field of the instance at index 1 (or a static one) as an instance of its own.
  void PushPart(void* part, const Type& type, bool isStatic);

 private:
  lua_State* _state;
};

}  // namespace tamrik::lua
