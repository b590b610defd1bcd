/*
 * Fills one Lua game with stalled, unanswered and echoing traffic, ends it in each of two ways,
 * then starts a second game in the same process to see what is left over. The servers, the peers
 * and the thread count taken beside them outlive both games, so a thread or callback that survives
 * its own game shows up in the next.
 */
#include <thread>

#include "platform/http/client.h"
#include "runtime/scripting/unload_timer.h"
#include "tests/game/lua_test.h"
#include "tests/servers/http_server.h"
#include "tests/servers/plain_peer.h"
#include "tests/servers/websocket_server.h"

namespace tamrik {
namespace {

// A default-constructed iterator is the end of a listing, so the distance to it is the number of
// entries; Linux lists one entry per thread under `/proc/self/task`.
ptrdiff_t CountEntries(const char* folder) {
  return std::distance(std::filesystem::directory_iterator(folder), {});
}

/// A joined thread may stay listed for a moment.
bool ThreadsFallTo(ptrdiff_t count) {
  // Gives up after 5000 sleeps of a millisecond, so a leaked thread costs about five seconds.
  for (int tries = 0; tries < 5000 && CountEntries("/proc/self/task") > count; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return CountEntries("/proc/self/task") <= count;
}

// Needs `stalled`, `path`, `echo`, `silent` and `mute` as globals. An event without data, such as
// the connect, sends 100 messages and each echo sends one more, so the echo traffic never runs
// dry.
constexpr const char* busyGame = R"(
  local P = TamrikFramework.Platform
  local function late() print('called back') end
  P.Debugger.Callback = late
  P.HttpManager.Instance:Post(stalled, 'GET', nil, '', late)
  P.HTTPRequest(stalled, 'GET', 0, late):Start()
  download = P.HttpManager.Instance:DownLoadFile(stalled, path, late)

  local kcp = P.Sockets.Socket(0, true, silent, 1, 0)
  kcp:OnEvent('*', late)
  kcp:ConnectSocketTask()
  kcp:Send('unanswered')
  P.CommSocket(mute):Connect()

  local socket = P.Sockets.Socket(0, false, echo)
  socket:OnEvent('*', function(e)
    echoed = e.Data
    for _ = 1, e.Data and 1 or 100 do socket:Send('again', late, late) end
  end)
  socket:ConnectSocketTask())";

TEST(NetExit, EndsEverythingInFlightAndCallsNothingIntoTheNextGame) {
  test::HttpServer http;
  http.Route("/", {.body = "ab", .stallAt = 1});
  // One finished request before the count puts any threads the client keeps into the baseline.
  http::Client().Start({http.Url("/warm-up")})->Wait();
  const test::WebSocketServer echo;
  const test::UdpPeer silent;
  const test::TcpPeer mute;
  const ptrdiff_t threads = CountEntries("/proc/self/task");

  for (const char* exit : {"Engine.SceneObject('exit'):AddComponent(Exit)",
                           "TamrikFramework.Platform.NativeBridge.Instance:ExitGame()"}) {
    {
      // The inner scope destroys this game before `next` is built.
      test::LuaGame game;
      game.Run(fmt::format("stalled, path, echo = '{}', '{}', '{}'", http.Url("/"),
                           (game.files / "file").string(), echo.Url()));
      game.Run(fmt::format("silent, mute = '127.0.0.1:{}', 'ws://127.0.0.1:{}'", silent.Port(),
                           mute.Port()));
      game.Run(busyGame);
      game.Until("echoed and download.Progress > 0");
      game.Run(exit);
      EXPECT_FALSE(game.Frames(10));
    }
    StopUnloadTimer();  // Its thread is meant to outlast the game.
    test::LuaGame next;
    // `next` already runs, so it too must fit within the count taken before any game.
    EXPECT_TRUE(ThreadsFallTo(threads));
    // Drains the sockets by hand, and the frames after it give a late callback its chance to
    // print.
    next.Run("TamrikFramework.Platform.Sockets.Socket.OnUpdate()");
    next.Frames(5);
    EXPECT_FALSE(next.log.Has("called back"));
  }
}

}  // namespace
}  // namespace tamrik
