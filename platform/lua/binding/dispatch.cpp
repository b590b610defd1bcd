/*
 * Runs calls from Lua into declared members and turns their failures into Lua errors. A closure
 * made by `PushCallable` usually leads through `CallMember` to `Dispatch`, which picks an
 * overload, fills in defaults and invokes it. Properties skip those steps and go straight to their
 * getter or setter. With several overloads the arguments are tested before the call; with one,
 * that is left to the conversion of each argument.
 */
#include "platform/lua/binding/dispatch.h"

#include <lauxlib.h>
#include <lua.h>

#include "platform/lua/binding/call.h"
#include "platform/lua/convert.h"

namespace tamrik::lua {
namespace {

using Role = Member::Role;

// Members of these two roles receive their instance in slot 1, so the arguments a script writes
// start one slot later.
int InstanceParameters(const Member& member) {
  return member.role == Role::Method || member.role == Role::Property ? 1 : 0;
}

// A stack index, counted from 1. Defaults belong to the last parameters: 3 parameters with 1
// default give 3, and with none give 4, past the end.
int FirstDefault(const Overload& overload) {
  return static_cast<int>(overload.parameters.size() - overload.defaults.size()) + 1;
}

bool Accepts(const Overload& overload, Stack stack) {
  int index = 0;
  for (const Parameter& parameter : overload.parameters) {
    // A rest parameter takes whatever is left, even nothing, so the count check at the end does
    // not apply.
    if (parameter.takesRest) return true;
    ++index;
    const bool defaulted = index >= FirstDefault(overload) && stack.IsNil(index);
    if (!defaulted && !parameter.accepts(stack, index)) return false;
  }
  // Surplus arguments rule the overload out; missing ones were already judged in the loop.
  return stack.Top() <= index;
}

// Declaration order decides between overloads that both fit.
const Overload* Choose(const Member& member, Stack stack) {
  for (const Overload& overload : member.overloads) {
    if (Accepts(overload, stack)) return &overload;
  }
  return nullptr;
}

[[noreturn]] void RaiseNoOverload(lua_State* state, const Member& member) {
  std::string message = fmt::format("bad arguments to '{}'; it takes", member.FullName());
  for (const Overload& overload : member.overloads) {
    message +=
        (&overload == &member.overloads[0] ? " " : " or ") + DescribeParameters(member, overload);
  }
  RaiseInLua(state, Error("{}", message));
}

void FillDefaults(const Overload& overload, Stack stack) {
  const int count = static_cast<int>(overload.parameters.size());
  // Missing arguments become nil so that every slot written below exists. With 3 parameters, 1
  // default and 1 argument, the top rises to 3, slot 3 gets the default, and slot 2 stays nil for
  // its converter to judge.
  if (stack.Top() < count) lua_settop(stack.Raw(), count);
  int index = FirstDefault(overload);
  for (const Overload::Default& value : overload.defaults) {
    if (stack.IsNil(index)) {
      std::visit([&](const auto& alternative) { Push(stack, alternative); }, value);
      lua_replace(stack.Raw(), index);
    }
    ++index;
  }
}

Error Explain(const Mismatch& mismatch, const Member& member, const Overload& overload) {
  // With an instance, slot 1 gives position 0, which is self, and slot 2 gives argument #1.
  const int position = mismatch.index - InstanceParameters(member);
  std::string place = fmt::format("argument #{} to", position);
  if (position == 0) {
    place = "self for";
  } else if (member.IsProperty()) {
    place = "value for";
  } else if (mismatch.index > static_cast<int>(overload.parameters.size())) {
    // A table's element is converted in a slot above the arguments, so its index can lie beyond
    // the parameters.
    place = "element in an argument to";
  }
  return Error("bad {} '{}' ({})", place, member.FullName(), mismatch.what());
}

int Invoke(lua_State* state, const Member& member, const Overload& overload) {
  try {
    return overload.invoke(Stack(state), overload.callable);
  } catch (const std::exception& failure) {
    RaiseFromCall(state, member, overload, failure);
  }
}

int CallMember(lua_State* state) { return Dispatch(state, CalledMember(state)); }

// Lua asks for equality with any userdata; one of another type is simply not equal.
int CompareMember(lua_State* state) {
  // The operands are tested here because `Dispatch` does not test them for a single overload, and
  // a foreign operand would then raise an error.
  if (Choose(CalledMember(state), Stack(state))) return CallMember(state);
  lua_pushboolean(state, false);
  return 1;
}

std::string DescribeDefault(const Overload::Default& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return '"' + *text + '"';
  return std::visit([](const auto& alternative) { return fmt::format("{}", alternative); }, value);
}

}  // namespace

int Dispatch(lua_State* state, const Member& member) {
  const Overload* overload = &member.overloads.front();
  // A single overload is not tested first, so that a failed conversion can name the bad argument
  // instead of listing what the member takes.
  if (overload != &member.overloads.back()) overload = Choose(member, Stack(state));
  if (!overload) RaiseNoOverload(state, member);
  if (!overload->defaults.empty()) FillDefaults(*overload, Stack(state));
  return Invoke(state, member, *overload);
}

void PushCallable(lua_State* state, const Member& member) {
  const Overload& first = member.overloads.front();
  // The direct form neither chooses an overload nor fills in defaults, so it suits only a single
  // overload without any.
  const bool direct = &first == &member.overloads.back() && first.defaults.empty() && first.direct;
  // Lua holds just the address, so the member must stay in place for as long as the closure can be
  // called.
  lua_pushlightuserdata(state, const_cast<Member*>(&member));
  lua_pushcclosure(state,
                   member.name == "__eq" ? CompareMember
                   : direct              ? first.direct
                                         : CallMember,
                   1);
}

void RaiseFromCall(lua_State* state, const Member& member, const Overload& overload,
                   const std::exception& failure) {
  if (const auto* mismatch = dynamic_cast<const Mismatch*>(&failure)) {
    RaiseInLua(state, Explain(*mismatch, member, overload));
  }
  RaiseInLua(state, failure);
}

[[gnu::hot]] int ReadProperty(lua_State* state, const Member& property) {
  return Invoke(state, property, property.overloads[0]);
}

// Overload 0 is the getter and overload 1 the setter; the index is not checked, so the property
// must have a setter.
int WriteProperty(lua_State* state, const Member& property) {
  return Invoke(state, property, property.overloads[1]);
}

std::string DescribeParameters(const Member& member, const Overload& overload) {
  std::string text;
  const size_t first = InstanceParameters(member);
  for (size_t i = first; i < overload.parameters.size(); ++i) {
    if (i > first) text += ", ";
    if (i - first < overload.parameterNames.size())
      text += overload.parameterNames[i - first] + ": ";
    text += overload.parameters[i].typeName();
    // `i` counts from 0 and `FirstDefault` from 1. With 3 parameters and 1 default, `i` = 2 gives
    // 2 + 1 - 3 = 0, the first default, while `i` = 1 gives -1, meaning none.
    const int defaultIndex = static_cast<int>(i) + 1 - FirstDefault(overload);
    if (defaultIndex >= 0) text += " = " + DescribeDefault(overload.defaults[defaultIndex]);
  }
  return "(" + text + ")";
}

}  // namespace tamrik::lua
