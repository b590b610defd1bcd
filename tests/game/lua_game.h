#pragma once

#include <tamrik/tamrik.h>

#include "platform/base/files.h"
#include "platform/lua/convert.h"
#include "tests/content/content_server.h"
#include "tests/support/log_capture.h"

namespace tamrik::test {

/// A headless engine, started through the embedding API, with a Lua state but no downloaded game.
/// The test fails if an error is logged that it does not take.
///
/// Chunks have the global `fails(text, f, ...)`, which asserts that the call raises an error that
/// holds the text.
class LuaGame {
 public:
  /// The caller's file and line, as a default argument takes them.
  class Where {
   public:
    static constexpr Where current(const char* file = __builtin_FILE(),
                                   int line = __builtin_LINE()) {
      return Where(file, line);
    }
    constexpr const char* file_name() const { return _file; }
    constexpr int line() const { return _line; }

   private:
    constexpr Where(const char* file, int line) : _file(file), _line(line) {}
    const char* _file;
    int _line;
  };

  static constexpr double frameSeconds = 0.02;

  explicit LuaGame(int width = 1280, int height = 720);
  ~LuaGame();

  /// Takes the whole road: packs the game, serves it on loopback and launches it as a host would,
  /// in place of the state or game there was. Returns once its entry scripts have run.
  void Launch(const std::filesystem::path& folder, Where where = Where::current());
  /// The same, for a game of these files. Without an entry script it gets an empty one.
  void Launch(const std::string& name, Files content, Where where = Where::current());
  /// Runs frames until the launch has ended one way or another, and tells which.
  TamrikPhase LaunchWith(const std::string& argumentsJson, Where where = Where::current());
  TamrikPhase AwaitLaunch(Where where = Where::current());

  /// Starts the engine afresh, with the same files folder and with no Lua state.
  void Restart();

  /// A host message, for the next frame.
  void Send(std::string_view name, std::string_view json);

  /// Started on first use.
  ContentServer& Server();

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
  void LaunchServed(const std::string& name, const std::string& catalogUrl, Where where);

  int _width, _height;
  std::optional<ContentServer> _server;
  std::mutex _errorsMutex;
  std::string _errors;
};

}  // namespace tamrik::test
