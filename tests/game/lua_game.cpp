/*
 * Runs one headless engine for a test and moves it on frame by frame. A launch publishes files on
 * a local content server, sends the arguments as an encoded message, then runs frames until the
 * engine stops loading. The C callbacks reach the object through the user pointer and fill `log`,
 * `commands` and `_errors`. A new Lua state needs the prelude run again, since its globals go with
 * the old state.
 */
#include "tests/game/lua_game.h"

#include <thread>

#include <gtest/gtest.h>
#include <tamrik/tamrik.h>

#include "platform/packlet/format/packer.h"
#include "runtime/core/codecs/base64_utils.h"
#include "runtime/host/native_bridge.h"
#include "runtime/scripting/kelto_env.h"

namespace tamrik::test {
namespace {

// Level 2 makes the error point at the line that called `fails`, and the plain search keeps
// characters such as `%` in the text from acting as a pattern.
constexpr const char* prelude = R"(
  function fails(text, f, ...)
    local ok, problem = pcall(f, ...)
    if ok then error("expected an error with '" .. text .. "'", 2) end
    if not tostring(problem):find(text, 1, true) then
      error("expected an error with '" .. text .. "', got: " .. tostring(problem), 2)
    end
  end)";

}  // namespace

LuaGame::LuaGame(int width, int height) : _width(width), _height(height) {
  Restart();
  NativeBridge::Instance().HideLoadingScene();
  KeltoEnv::Instance().InitLuaEnv();
  Run(prelude);
}

void LuaGame::Restart() {
  // A state that a game's own exit has retired is left, as it would be for any host.
  const bool stateIsOurs = KeltoEnv::GetLuaEnv();
  tamrik_stop();
  if (stateIsOurs) KeltoEnv::DestroyLuaEnv();
  commands.clear();
  // The options hold a bare pointer into this string, so it has to live until tamrik_start
  // returns.
  const std::string folder = files / "files";
  TamrikOptions options{folder.c_str(), _width, _height, /*headless=*/1, this, nullptr, nullptr};
  options.on_command = [](void* user, const char* url) {
    static_cast<LuaGame*>(user)->commands.push_back(url);
  };
  options.on_log = [](void* user, int level, const char* line) {
    LuaGame& game = *static_cast<LuaGame*>(user);
    game.log.Add(static_cast<LogLevel>(level), line);
    std::scoped_lock lock(game._errorsMutex);
    if (static_cast<LogLevel>(level) == LogLevel::Error) game._errors.append(line).append("\n");
  };
  if (tamrik_start(&options) != 0) throw Error("the engine did not start: {}", TakeErrors());
}

LuaGame::~LuaGame() {
  // Stopping comes before the check, so errors logged on the way down count too.
  tamrik_stop();
  KeltoEnv::DestroyLuaEnv();
  EXPECT_EQ(TakeErrors(), "") << "errors were logged";
}

void LuaGame::Launch(const std::filesystem::path& folder, Where where) {
  LaunchServed(packlet::ContentName(folder), Server().PublishFolder(folder), where);
}

void LuaGame::Launch(const std::string& name, Files content, Where where) {
  // Leaves an entry script that is there alone; `content` is a copy, so the caller's files stay as
  // they were.
  content.try_emplace("Lua/GameMain.lua");
  LaunchServed(name, Server().Publish(name, content), where);
}

void LuaGame::LaunchServed(const std::string& name, const std::string& catalogUrl, Where where) {
  if (tamrik_status().phase != TAMRIK_WAITING) Restart();
  if (LaunchWith(LaunchArguments(name, catalogUrl), where) != TAMRIK_RUNNING) {
    throw Error("{} did not launch: {}", name, TakeErrors());
  }
  Run(prelude, where);
}

TamrikPhase LuaGame::LaunchWith(const std::string& argumentsJson, Where where) {
  if (KeltoEnv::GetLuaEnv()) KeltoEnv::DestroyLuaEnv();
  Send("getLaunchArgs", argumentsJson);
  // Delivers the message. Without this frame the phase might still be the waiting one, which is
  // not loading, and AwaitLaunch would return at once.
  Frames();
  return AwaitLaunch(where);
}

TamrikPhase LuaGame::AwaitLaunch(Where where) {
  Until([] { return tamrik_status().phase != TAMRIK_LOADING; }, where);
  return tamrik_status().phase;
}

void LuaGame::Send(std::string_view name, std::string_view json) {
  const std::string url =
      fmt::format("quilloFenlowVantor://engine/{}?_info={}", name, Base64Utils::EncodeBase64(json));
  tamrik_send("NativeBridge", "N2U_CallLua", url.c_str());
}

ContentServer& LuaGame::Server() { return _server ? *_server : _server.emplace(); }

lua::Value LuaGame::Run(const std::string& chunk, Where where) {
  try {
    if (!KeltoEnv::GetLuaEnv()) throw Error("there is no Lua state");
    // The `=` makes Lua show the name as it stands, so a message begins with `test:1:`.
    return KeltoEnv::GetLuaEnv()->Run(chunk, "=test");
  } catch (const std::exception& failure) {
    ADD_FAILURE_AT(where.file_name(), where.line()) << Describe(failure);
    return nullptr;
  }
}

bool LuaGame::Frames(int count, double seconds) {
  bool loaded = true;
  while (count-- > 0 && loaded) loaded = tamrik_frame(seconds);
  return loaded;
}

bool LuaGame::Until(const std::string& expression, Where where) {
  bool holds = false;
  Until(
      [&] {
        // `not not` turns any Lua value into a boolean: nil gives false, and 0 gives true.
        const lua::Value result = Run("return not not (" + expression + ")", where);
        holds = result && result.As<bool>();
        return holds || !result;  // A failed expression has been reported already.
      },
      where);
  return holds;
}

bool LuaGame::Until(const std::function<bool()>& condition, Where where) {
  using namespace std::chrono_literals;
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  // Tested before the first frame, so a condition that holds already costs none.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE_AT(where.file_name(), where.line()) << "the condition never came true";
      return false;
    }
    Frames();
    std::this_thread::sleep_for(500us);  // Leaves the processor to whoever is being waited for.
  }
  return true;
}

std::string LuaGame::TakeErrors() {
  std::scoped_lock lock(_errorsMutex);
  return std::exchange(_errors, {});
}

}  // namespace tamrik::test
