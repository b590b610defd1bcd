#pragma once

#include <functional>

#include "platform/lua/binding/convert_collections.h"
#include "platform/lua/binding/dispatch.h"

namespace tamrik::lua {

template <class T>
using ConvertBare = Convert<std::remove_cvref_t<T>>;

/// Calls native code of one signature with the arguments on a Lua stack.
template <class Result, class... Args>
struct Signature {
  static constexpr size_t arity = sizeof...(Args);

  // One more than is needed, since an array cannot be empty.
  static constexpr Parameter parameters[] = {
      {&ConvertBare<Args>::Is, &ConvertBare<Args>::Name,
       std::is_same_v<std::remove_cvref_t<Args>, Arguments>}...,
      {}};

  static std::string ResultName() {
    if constexpr (std::is_void_v<Result>) {
      return "";
    } else {
      return ConvertBare<Result>::Name();
    }
  }

  /// Returns how many results it pushed.
  template <class Function>
  static int Call(Stack stack, const Function& function) {
    return CallWith(stack, function, std::index_sequence_for<Args...>());
  }

  template <class Function>
  static int Invoke(Stack stack, const Callable& callable) {
    return Call(stack, callable.As<Function>());
  }

  /// What Lua calls for a member that has one way to be called: no overload is chosen and no
  /// default filled in, which spares every such call a step.
  template <class Function>
  static int Direct(lua_State* state) {
    const Member& member = CalledMember(state);
    const Overload& overload = member.overloads.front();
    try {
      return Call(Stack(state), overload.callable.As<Function>());
    } catch (const std::exception& failure) {
      RaiseFromCall(state, member, overload, failure);
    }
  }

  template <class Function>
  static Overload Bind(Function function) {
    return {.invoke = &Invoke<Function>,
            .callable = Callable::Of(function),
            .parameters = {parameters, sizeof...(Args)},
            .resultName = &ResultName,
            .direct = &Direct<Function>};
  }

 private:
  template <class Function, size_t... index>
  static int CallWith([[maybe_unused]] Stack stack, const Function& function,
                      std::index_sequence<index...>) {
    // A braced list reads the arguments from left to right, self first, so that the argument an
    // error names is the first bad one whatever order the compiler gives a call's arguments.
    return InOrder<Function>{stack, function, ConvertBare<Args>::Get(stack, index + 1)...}.pushed;
  }

  /// Calls the function with the arguments as they were read, and pushes its result while they
  /// live: the result may refer to one of them.
  template <class Function>
  struct InOrder {
    template <class... Given>
    InOrder([[maybe_unused]] Stack stack, const Function& function, Given&&... given) {
      if constexpr (std::is_void_v<Result>) {
        std::invoke(function, std::forward<Given>(given)...);
      } else {
        pushed = PushResult(stack, std::invoke(function, std::forward<Given>(given)...));
      }
    }
    int pushed = 0;
  };

  template <class Given>
  static int PushResult(Stack stack, Given&& result) {
    const int count = CountValues(result);
    ConvertBare<Result>::Push(stack, std::forward<Given>(result));
    return count;
  }
};

// `SignatureOf<T>(function)` names the signature of a function, a lambda, or a member of `T`.
template <class T, class Result, class... Args>
Signature<Result, Args...> SignatureOf(Result (*)(Args...));
template <class T, class Class, class Result, class... Args>
Signature<Result, T&, Args...> SignatureOf(Result (Class::*)(Args...));
template <class T, class Class, class Result, class... Args>
Signature<Result, T&, Args...> SignatureOf(Result (Class::*)(Args...) const);
template <class T, class Class, class Member>
requires std::is_object_v<Member> Signature<const Member&, T&> SignatureOf(Member Class::*);

template <class Class, class Result, class... Args>
Signature<Result, Args...> SignatureOfLambda(Result (Class::*)(Args...) const);
template <class T, class Lambda>
decltype(SignatureOfLambda(&Lambda::operator())) SignatureOf(Lambda);

/// A lambda without captures as a plain function, so that those of one signature share their code.
template <class Function>
auto Plain(Function function) {
  if constexpr (std::is_class_v<Function> && requires { +function; }) {
    return +function;
  } else {
    return function;
  }
}

/// How many parameters the function takes, the instance's included where it is a member of `T`.
template <class T, class Function>
constexpr size_t arityOf = decltype(SignatureOf<T>(std::declval<Function>()))::arity;

template <class T, class Function>
Overload Bind(Function function) {
  return decltype(SignatureOf<T>(function))::Bind(Plain(function));
}

}  // namespace tamrik::lua
