#include <thread>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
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

/// Keeps the calling thread, and the threads that it starts meanwhile, on the last three processors
/// that it may use. Left to move about a busy machine, the client's threads and the echo's meet at
/// different times in each run, and their processor time varies by a third; pinned, by a tenth.
class PinnedProcessors {
 public:
  PinnedProcessors() {
    Check(sched_getaffinity(0, sizeof _allowed, &_allowed) == 0, "the processors are known");
    cpu_set_t pinned;
    CPU_ZERO(&pinned);
    for (int processor = CPU_SETSIZE - 1, left = 3; processor >= 0 && left > 0; --processor) {
      if (CPU_ISSET(processor, &_allowed)) CPU_SET(processor, &pinned), --left;
    }
    Check(sched_setaffinity(0, sizeof pinned, &pinned) == 0, "the processors are pinned");
  }
  PinnedProcessors(const PinnedProcessors&) = delete;
  ~PinnedProcessors() { sched_setaffinity(0, sizeof _allowed, &_allowed); }

 private:
  cpu_set_t _allowed;
};

/// Sends back whatever one connection sends it, on its own thread, until that connection closes.
class EchoServer {
 public:
  EchoServer() : _listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{
        .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t size = sizeof address;
    Check(bind(_listener, reinterpret_cast<sockaddr*>(&address), size) == 0, "the echo binds");
    Check(listen(_listener, 1) == 0, "the echo listens");
    getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size);
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Serve(); });
  }
  ~EchoServer() {
    _thread.join();
    close(_listener);
  }

  int Port() const { return _port; }

  /// The processor time that the work took on the client's side: that of the whole process, each
  /// side's own threads (ours has an I/O thread as well as the main one), less the echo's thread.
  /// A thread that waits takes none, so the load on the machine moves this little.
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
    for (ssize_t size; (size = recv(connection, bytes, sizeof bytes, 0)) > 0;) {
      for (ssize_t sent = 0; sent < size;) {
        const ssize_t part = send(connection, bytes + sent, size - sent, MSG_NOSIGNAL);
        if (part <= 0) break;
        sent += part;
      }
    }
    close(connection);
  }

  int _listener;
  int _port = 0;
  std::thread _thread;
};

/// Lua sends the messages through the channel socket and counts them back, frame by frame.
double Ours() {
  const PinnedProcessors pinned;
  EchoServer echo;
  test::LuaGame game;
  // The log is discarded; the sink says so, so the lines below errors are never written out.
  SetLogSink([](LogLevel, const std::string&) {}, LogLevel::Error);
  game.Run(fmt::format(R"(
    Y = TamrikFramework.Platform.YasioSocket.Instance
    received, bytes = 0, 0
    Y:OnEvent('connect', function() connected = true end)
    Y:OnEvent('message', function(e) received, bytes = received + 1, bytes + #e.Data end)
    Y:CreateNetworkService()
    Y:Connect('127.0.0.1', {}, 3))",
                       echo.Port()));
  game.Until("connected");
  const double seconds = echo.ClientSeconds([&] {
    game.Run(fmt::format("local body = ('x'):rep({}) for i = 1, {} do Y:Send(i, body) end",
                         bodySize, messages));
    while (game.Eval<int>("received") < messages) game.Frames(8);
  });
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

/// Frames the same packets and cuts the replies at their length fields, with nothing in between.
double BareAsio() {
  namespace asio = boost::asio;
  const PinnedProcessors pinned;
  EchoServer echo;
  asio::io_context io;
  asio::ip::tcp::socket socket(io);
  socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<uint16_t>(echo.Port())});
  socket.set_option(asio::ip::tcp::no_delay(true));
  const std::string body(bodySize, 'x');
  int received = 0;
  int64_t bytes = 0;
  // Room for every packet beforehand: regrowing tens of megabytes made the time vary twofold.
  std::string out;
  out.reserve(size_t{messages} * (headerSize + bodySize));
  const double seconds = echo.ClientSeconds([&] {
    for (int i = 1; i <= messages; ++i) out += Frame(i, body);
    asio::async_write(socket, asio::buffer(out),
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
        ++received;
        bytes += frame - headerSize;
        start += frame;
      }
      in.erase(0, start);
      if (received < messages) socket.async_read_some(asio::buffer(chunk), read);
    };
    socket.async_read_some(asio::buffer(chunk), read);
    io.run();
  });
  Check(bytes == int64_t{messages} * bodySize, "every message came back");
  return seconds;
}

const Comparison channel("channel", Ours, BareAsio);

}  // namespace
}  // namespace tamrik::bench
