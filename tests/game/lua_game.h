#pragma once

#include <source_location>

#include "platform/base/files.h"
#include "platform/lua/convert.h"
#include "tests/support/log_capture.h"

namespace tamrik::test {

/// A headless engine, started through the embedding API, with a Lua state but no downloaded game.
/// The test fails if an error is logged that it does not take.
///
/// Chunks have the global `fails(text, f, ...)`, which asserts that the call raises an error that
/// holds the text.
class LuaGame {
 public:
  using Where = std::source_location;

  static constexpr double frameSeconds = 0.02;

  explicit LuaGame(int width = 1280, int height = 720);
  ~LuaGame();

  /// A chunk's failure fails the test, at the caller's line.
  lua::Value Run(const std::string& chunk, Where where = Where::current());

  template <class T>
  T Eval(const std::string& expression, Where where = Where::current()) {
    return Run("return " + expression, where).As<T>();
  }

  /// False once the engine has unloaded.
  bool Frames(int count = 1, double seconds = frameSeconds);

  /// Runs frames until the Lua expression, or the function, is true. Fails the test, and gives
  /// false, if that takes more than half a minute.
  bool Until(const std::string& expression, Where where = Where::current());
  bool Until(const std::function<bool()>& condition, Where where = Where::current());

  /// The errors logged since the last time, each on its own lines.
  std::string TakeErrors();

  TemporaryFolder files;
  LogCapture log;
  std::vector<std::string> commands;  ///< What the runtime has sent the host.

 private:
  std::mutex _errorsMutex;
  std::string _errors;
};

}  // namespace tamrik::test
