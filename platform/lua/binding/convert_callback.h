/*
 * Carries callbacks between Lua and native code in both directions. A Lua function read from the
 * stack is wrapped in a target that calls back into its state, and a native callback is pushed as
 * a Lua function that reads its arguments through `Signature`. A callback that began as a Lua
 * function is pushed as that same function again.
 */
#pragma once

#include "platform/base/callback.h"
#include "platform/base/main_thread.h"
#include "platform/lua/binding/signature.h"

namespace tamrik::lua {

/// A Lua function behind a `Callback`.
template <class Result, class... Args>
class ScriptTarget final : public Callback<Result(Args...)>::Target {
 public:
  explicit ScriptTarget(Function scriptFunction) : function(std::move(scriptFunction)) {}

  bool IsAlive() const override { return bool(function); }
  // `From` makes a new target each time, so two callbacks of one Lua function can be matched only
  // by the function itself.
  const void* Identity() const override { return function.Identity(); }

  Result Invoke(Args... args) override {
    if (main_thread::IsCurrent()) return function.Invoke<Result>(std::forward<Args>(args)...);

    // A posted call cannot return a result and outlives its caller, so it needs a void result and
    // arguments that can be copied; a `string_view`, for example, is held as a `std::string`.
    if constexpr (std::is_void_v<Result> && (std::is_constructible_v<Kept<Args>, Args&> && ...)) {
      main_thread::Post([function = function, ... kept = Kept<Args>(args)] {
        // The state may have closed between posting and running, which leaves the handle unset.
        if (function) function.Invoke(kept...);
      });
    } else {
      throw Error("this script function can only be called on the main thread");
    }
  }

  const Function function;

 private:
  /// An argument as it is kept until the main thread gets to it.
  template <class T>
  using Kept = std::conditional_t<std::is_same_v<std::remove_cvref_t<T>, std::string_view>,
                                  std::string, std::remove_cvref_t<T>>;
};

template <class Result, class... Args>
struct Convert<Callback<Result(Args...)>> {
  using T = Callback<Result(Args...)>;
  using Script = ScriptTarget<Result, Args...>;
  using Native = Signature<Result, Args...>;

  static std::string Name() {
    const std::string result = Native::ResultName();
    return "function(" + JoinNames<Args...>() + ")" + (result.empty() ? "" : ": " + result);
  }
  static bool Is(Stack stack, int index) { return Convert<Function>::Is(stack, index); }
  static T Get(Stack stack, int index) { return From(Convert<Function>::Get(stack, index)); }

  static void Push(Stack stack, const T& callback) {
    if (!callback) {
      stack.PushNil();
    } else if (const auto* script = dynamic_cast<const Script*>(callback.GetTarget())) {
      stack.PushValue(script->function);
    } else {
      stack.PushFunction([callback](Stack arguments) { return Native::Call(arguments, callback); });
    }
  }

  /// Unset for an unset function.
  static T From(Function function) {
    if (!function) return nullptr;
    return T(std::shared_ptr<typename T::Target>(std::make_shared<Script>(std::move(function))));
  }
};

}  // namespace tamrik::lua
