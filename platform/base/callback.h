#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

namespace tamrik {

template <class Signature>
class Callback;

/// Native code or a script function, cheap to copy and comparable by identity.
///
/// Copies of a callback are equal, and so are two callbacks made from one script function. A script
/// function raised on another thread runs on the main thread in the next frame, and counts as unset
/// once its state is closed. Dropping a callback is safe on any thread.
template <class Result, class... Args>
class Callback<Result(Args...)> {
 public:
  class Target {
   public:
    virtual ~Target() = default;
    virtual Result Invoke(Args... args) = 0;
    virtual bool IsAlive() const { return true; }
    virtual const void* Identity() const { return this; }
  };

  Callback() = default;
  Callback(std::nullptr_t) {}
  explicit Callback(std::shared_ptr<Target> target) : _target(std::move(target)) {}

  template <class Function>
  requires(!std::same_as<Function, Callback> && std::is_invocable_r_v<Result, Function&, Args...>)
      Callback(Function function)
      : _target(std::make_shared<Native<Function>>(std::move(function))) {}

  explicit operator bool() const { return _target && _target->IsAlive(); }

  /// An unset callback does nothing and gives the default result. The callback may replace or
  /// destroy itself while it runs.
  Result operator()(Args... args) const {
    if (!*this) return Result();
    return std::shared_ptr(_target)->Invoke(std::forward<Args>(args)...);
  }

  bool operator==(const Callback& other) const { return Identity() == other.Identity(); }

  /// The same for equal callbacks, and null for an unset one.
  const void* Identity() const { return *this ? _target->Identity() : nullptr; }

  Target* GetTarget() const { return _target.get(); }

 private:
  template <class Function>
  struct Native final : Target {
    explicit Native(Function code) : function(std::move(code)) {}
    Result Invoke(Args... args) override {
      return static_cast<Result>(function(std::forward<Args>(args)...));
    }
    Function function;
  };

  std::shared_ptr<Target> _target;
};

using Action = Callback<void()>;

}  // namespace tamrik
