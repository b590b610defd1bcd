#include <cerrno>
#include <thread>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <sched.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include "bench/comparison.h"
#include "tests/game/lua_game.h"

namespace tamrik::bench {
namespace {

constexpr int messages = 100'000;
constexpr int bodySize = 256;
constexpr int headerSize = 10;

/// Keeps the calling thread, and the threads that it starts meanwhile, on two of the last three
/// processors that it may use, and the third for the echo. Left to move about a busy machine, the
/// client's threads and the echo's meet at different times in each run, and their processor time
/// varies by a third; pinned, by a tenth.
class PinnedProcessors {
 public:
  PinnedProcessors() {
    Check(sched_getaffinity(0, sizeof _allowed, &_allowed) == 0, "the processors are known");
    cpu_set_t client;
    CPU_ZERO(&client);
    _echo = -1;
    for (int processor = CPU_SETSIZE - 1, left = 2; processor >= 0 && left > 0; --processor) {
      if (!CPU_ISSET(processor, &_allowed)) continue;
      if (_echo < 0) {
        _echo = processor;
      } else {
        CPU_SET(processor, &client), --left;
      }
    }
    // With a single processor, the client shares the echo's, and the echo gives way to it.
    _shared = CPU_COUNT(&client) == 0;
    if (_shared) CPU_SET(_echo, &client);
    Check(sched_setaffinity(0, sizeof client, &client) == 0, "the processors are pinned");
  }
  PinnedProcessors(const PinnedProcessors&) = delete;
  ~PinnedProcessors() { sched_setaffinity(0, sizeof _allowed, &_allowed); }

  int Echo() const { return _echo; }
  bool EchoShared() const { return _shared; }

 private:
  cpu_set_t _allowed;
  int _echo;
  bool _shared;
};

/// Sends back whatever one connection sends it, on its own thread and processor, until that
/// connection closes.
///
/// It never sleeps, as a peer across a network costs the client no wake-up: waiting in the kernel,
/// it made each of the client's writes wake it, a cost that a remote peer does not bring and that
/// moved with how the two met, by a quarter of the client's processor time from round to round.
class EchoServer {
 public:
  explicit EchoServer(const PinnedProcessors& pinned)
      : _listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), _yields(pinned.EchoShared()) {
    sockaddr_in address{
        .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t size = sizeof address;
    Check(bind(_listener, reinterpret_cast<sockaddr*>(&address), size) == 0, "the echo binds");
    Check(listen(_listener, 1) == 0, "the echo listens");
    getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size);
    _port = ntohs(address.sin_port);
    _thread = std::thread([this, processor = pinned.Echo()] {
      cpu_set_t own;
      CPU_ZERO(&own);
      CPU_SET(processor, &own);
      sched_setaffinity(0, sizeof own, &own);
      Serve();
    });
  }
  ~EchoServer() {
    _thread.join();
    close(_listener);
  }

  int Port() const { return _port; }

  /// The processor time that the work took on the client's side: that of the whole process, each
  /// side's own threads (ours has an I/O thread as well as the main one), less the echo's thread,
  /// which spins. A thread that waits takes none, so the load on the machine moves this little.
  template <class Work>
  double ClientSeconds(Work&& work) {
    clockid_t echoClock;
    Check(pthread_getcpuclockid(_thread.native_handle(), &echoClock) == 0, "the echo's clock");
    const double processStart = Now(CLOCK_PROCESS_CPUTIME_ID);
    const double echoStart = Now(echoClock);
    work();
    const double echo = Now(echoClock) - echoStart;
    return Now(CLOCK_PROCESS_CPUTIME_ID) - processStart - echo;
  }

 private:
  static double Now(clockid_t clock) {
    timespec now;
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
  }

  void Serve() {
    const int connection = accept(_listener, nullptr, nullptr);
    const int on = 1;
    setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    char bytes[65536];
    // Until the connection closes or fails.
    const auto waits = [this](ssize_t result) {
      if (result >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
      if (_yields) std::this_thread::yield();
      return true;
    };
    for (;;) {
      const ssize_t size = recv(connection, bytes, sizeof bytes, MSG_DONTWAIT);
      if (waits(size)) continue;
      if (size <= 0) break;
      for (ssize_t sent = 0; sent < size;) {
        const ssize_t part =
            send(connection, bytes + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (waits(part)) continue;
        if (part <= 0) break;
        sent += part;
      }
    }
    close(connection);
  }

  int _listener;
  const bool _yields;
  int _port = 0;
  std::thread _thread;
};

/// What both sides' scripts do: send every message, then count the replies and their bytes.
///
/// Each side makes the whole exchange once on its connection before the one that is timed. The
/// first takes tens of megabytes of buffers from the system a page at a time, which a client that
/// has been running holds already; and how much of its memory the allocator had kept from the
/// round before, often the other side's, moved a round's time by half.
constexpr const char* sendAll =
    "received, bytes = 0, 0 "
    "local body = ('x'):rep({}) for i = 1, {} do Y:Send(i, body) end";
constexpr const char* countReplies =
    "Y:OnEvent('message', function(e) received, bytes = received + 1, bytes + #e.Data end)";

/// Lua sends the messages through the channel socket and counts them back, frame by frame.
///
/// Frames follow one another while replies come in, as a host's would while it is behind. When
/// the frames before found none, the loop sleeps as a host does until its next frame, rather than
/// stepping empty frames: the reference waits in its reactor, and neither side's processor time
/// should count a wait. A host that sleeps before every few frames measures a tenth worse for the
/// same work, as each frame after a sleep finds its caches taken by what ran meanwhile. It was
/// worse still while the service kept little of the space that it had read into: the replies then
/// waited in the queue, in memory that the I/O thread took anew, a page at a time.
double Ours() {
  const PinnedProcessors pinned;
  EchoServer echo(pinned);
  test::LuaGame game;
  // The log is discarded; the sink says so, so the lines below errors are never written out.
  SetLogSink([](LogLevel, const std::string&) {}, LogLevel::Error);
  game.Run("Y = TamrikFramework.Platform.YasioSocket.Instance");
  game.Run(countReplies);
  game.Run(fmt::format(R"(
    Y:OnEvent('connect', function() connected = true end)
    Y:CreateNetworkService()
    Y:Connect('127.0.0.1', {}, 3))",
                       echo.Port()));
  game.Until("connected");
  const auto exchange = [&] {
    game.Run(fmt::format(sendAll, bodySize, messages));
    for (int received = 0, waits = 0; received < messages;) {
      const int before = received;
      game.Frames(8);
      received = game.Eval<int>("received");
      if (received == before) {
        Check(++waits < 10'000, "the replies come back");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  };
  exchange();
  const double seconds = echo.ClientSeconds(exchange);
  Check(game.Eval<int64_t>("bytes") == int64_t{messages} * bodySize, "every message came back");
  game.Run("Y:DestoryNetworkService()");
  return seconds;
}

std::string Frame(int cmd, std::string_view body) {
  const uint32_t length = body.size() + 6;
  std::string packet{
      char(length >> 24), char(length >> 16), char(length >> 8), char(length), char(12),
      char(cmd >> 24),    char(cmd >> 16),    char(cmd >> 8),    char(cmd),    char(1)};
  return packet.append(body);
}

/// A connected client on the calling thread, with nothing else: its reactor runs only while the
/// replies are read.
struct AsioClient {
  explicit AsioClient(int port) : socket(io) {
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), static_cast<uint16_t>(port)});
    socket.set_option(boost::asio::ip::tcp::no_delay(true));
    // Room for every packet beforehand: regrowing tens of megabytes made the time vary twofold.
    out.reserve(size_t{messages} * (headerSize + bodySize));
  }

  /// Writes what is framed in `out` while it reads the replies, and calls `take` with each whole
  /// frame as it comes, until `done` holds. Then `out` is empty, and keeps its room.
  template <class Take, class Done>
  void Exchange(Take&& take, Done&& done) {
    boost::asio::async_write(socket, boost::asio::buffer(out),
                             [](auto error, size_t) { Check(!error, "the packets are written"); });
    std::string in;
    std::array<char, 65536> chunk;
    std::function<void(boost::system::error_code, size_t)> read = [&](auto error, size_t size) {
      Check(!error, "the replies are read");
      in.append(chunk.data(), size);
      size_t start = 0;
      while (in.size() - start >= 4) {
        const auto* field = reinterpret_cast<const unsigned char*>(in.data() + start);
        const size_t frame = 4 + (size_t{field[0]} << 24 | size_t{field[1]} << 16 |
                                  size_t{field[2]} << 8 | field[3]);
        if (in.size() - start < frame) break;
        take(std::string_view(in).substr(start, frame));
        start += frame;
      }
      in.erase(0, start);
      if (!done()) socket.async_read_some(boost::asio::buffer(chunk), read);
    };
    socket.async_read_some(boost::asio::buffer(chunk), read);
    io.restart();
    io.run();
    out.clear();
  }

  boost::asio::io_context io;
  boost::asio::ip::tcp::socket socket;
  std::string out;
};

/// The binding that a careful engineer writes by hand over the same client, for the same script:
/// `Y:Send` is a C function that frames the packet straight into the output, and each reply is
/// handed to the script's handler as a hand-written binding hands it over.
///
/// The event is a fresh userdata, as it is from ours: a script reads `e.cmd` and `e.Data` as
/// fields of an object, and may keep it, so a binding gives it a metatable; a table would serve
/// the handler as well but lets a script write anything into it. The body becomes a Lua string
/// once, straight from the bytes read, and is held as the userdata's user value, so reading
/// `e.Data` copies nothing. Like the methods, the event's `__index` knows its keys by the interned
/// strings that it holds as upvalues.
class HandWrittenClient : public AsioClient {
 public:
  explicit HandWrittenClient(int port) : AsioClient(port), _state(luaL_newstate()) {
    luaL_openlibs(_state);
    auto** self = static_cast<HandWrittenClient**>(lua_newuserdatauv(_state, sizeof this, 0));
    *self = this;
    lua_newtable(_state);  // The socket's metatable, and its methods.
    lua_pushvalue(_state, -1);
    lua_setfield(_state, -2, "__index");
    lua_pushvalue(_state, -1);
    lua_pushcclosure(_state, Send, 1);
    lua_setfield(_state, -2, "Send");
    lua_pushvalue(_state, -1);
    lua_pushcclosure(_state, OnEvent, 1);
    lua_setfield(_state, -2, "OnEvent");
    lua_setmetatable(_state, -2);
    lua_setglobal(_state, "Y");

    lua_newtable(_state);  // The events' metatable.
    lua_pushstring(_state, "Data");
    lua_pushstring(_state, "cmd");
    lua_pushcclosure(_state, EventField, 2);
    lua_setfield(_state, -2, "__index");
    _eventType = luaL_ref(_state, LUA_REGISTRYINDEX);
  }
  HandWrittenClient(const HandWrittenClient&) = delete;
  ~HandWrittenClient() { lua_close(_state); }

  void Run(const std::string& chunk) {
    Check(luaL_dostring(_state, chunk.c_str()) == LUA_OK, "the chunk runs");
  }
  int64_t Global(const char* name) {
    lua_getglobal(_state, name);
    const int64_t value = lua_tointeger(_state, -1);
    lua_pop(_state, 1);
    return value;
  }

  /// Hands the frame to the handler as an event.
  void Deliver(std::string_view frame) {
    lua_rawgeti(_state, LUA_REGISTRYINDEX, _handler);
    auto* cmd = static_cast<int32_t*>(lua_newuserdatauv(_state, sizeof(int32_t), 1));
    const auto* header = reinterpret_cast<const unsigned char*>(frame.data());
    *cmd = int32_t(uint32_t{header[5]} << 24 | uint32_t{header[6]} << 16 |
                   uint32_t{header[7]} << 8 | header[8]);
    lua_pushlstring(_state, frame.data() + headerSize, frame.size() - headerSize);
    lua_setiuservalue(_state, -2, 1);
    lua_rawgeti(_state, LUA_REGISTRYINDEX, _eventType);
    lua_setmetatable(_state, -2);
    if (lua_pcall(_state, 1, 0, 0) != LUA_OK) lua_pop(_state, 1);
  }

 private:
  static HandWrittenClient& Self(lua_State* call) {
    if (!lua_getmetatable(call, 1) || !lua_rawequal(call, -1, lua_upvalueindex(1))) {
      luaL_typeerror(call, 1, "YasioSocket");
    }
    lua_pop(call, 1);
    return **static_cast<HandWrittenClient**>(lua_touserdata(call, 1));
  }

  static int Send(lua_State* call) {
    HandWrittenClient& self = Self(call);
    const auto cmd = static_cast<uint32_t>(luaL_checkinteger(call, 2));
    size_t size;
    const char* body = luaL_checklstring(call, 3, &size);
    const auto length = static_cast<uint32_t>(size + 6);
    const char header[headerSize] = {
        char(length >> 24), char(length >> 16), char(length >> 8), char(length), char(12),
        char(cmd >> 24),    char(cmd >> 16),    char(cmd >> 8),    char(cmd),    char(1)};
    self.out.append(header, headerSize).append(body, size);
    return 0;
  }

  static int OnEvent(lua_State* call) {
    HandWrittenClient& self = Self(call);
    luaL_checktype(call, 3, LUA_TFUNCTION);
    if (std::string_view(luaL_checkstring(call, 2)) != "message" || self._handler != LUA_NOREF) {
      return 0;
    }
    lua_settop(call, 3);
    self._handler = luaL_ref(call, LUA_REGISTRYINDEX);
    return 0;
  }

  static int EventField(lua_State* call) {
    if (lua_rawequal(call, 2, lua_upvalueindex(1))) {
      lua_getiuservalue(call, 1, 1);
    } else if (lua_rawequal(call, 2, lua_upvalueindex(2))) {
      lua_pushinteger(call, *static_cast<const int32_t*>(lua_touserdata(call, 1)));
    } else {
      lua_pushnil(call);
    }
    return 1;
  }

  lua_State* _state;
  int _eventType;
  int _handler = LUA_NOREF;
};

double HandWritten() {
  const PinnedProcessors pinned;
  EchoServer echo(pinned);
  HandWrittenClient client(echo.Port());
  client.Run(countReplies);
  const auto exchange = [&] {
    client.Run(fmt::format(sendAll, bodySize, messages));
    int delivered = 0;
    client.Exchange([&](std::string_view frame) { client.Deliver(frame), ++delivered; },
                    [&] { return delivered == messages; });
  };
  exchange();
  const double seconds = echo.ClientSeconds(exchange);
  Check(client.Global("received") == messages, "every message reached the handler");
  Check(client.Global("bytes") == int64_t{messages} * bodySize, "every message came back");
  return seconds;
}

/// Frames the same packets and cuts the replies at their length fields, with no script at all.
double BareAsio() {
  const PinnedProcessors pinned;
  EchoServer echo(pinned);
  AsioClient client(echo.Port());
  const std::string body(bodySize, 'x');
  int received = 0;
  int64_t bytes = 0;
  const auto exchange = [&] {
    received = 0, bytes = 0;
    for (int i = 1; i <= messages; ++i) client.out += Frame(i, body);
    client.Exchange(
        [&](std::string_view frame) { ++received, bytes += int64_t(frame.size()) - headerSize; },
        [&] { return received == messages; });
  };
  exchange();
  const double seconds = echo.ClientSeconds(exchange);
  Check(bytes == int64_t{messages} * bodySize, "every message came back");
  return seconds;
}

// Nine rounds: on a busy machine the best of five still moved by a fifth from run to run.
const Comparison channel("channel", Ours, HandWritten, 9);
const Comparison channelBare("channel-bare", Ours, BareAsio, 9);

}  // namespace
}  // namespace tamrik::bench
