/*
 * Compares 50,000 echoes of 256 bytes through the Lua socket with the same exchange through a bare
 * Beast client. Both talk to one echo server, which starts on first use and runs on a thread of
 * its own. Each side connects before its clock starts, sends without waiting for the echoes, and
 * stops the clock when the last one is in.
 */
#include <thread>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include "bench/comparison.h"
#include "tests/game/lua_game.h"

namespace tamrik::bench {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using asio::ip::tcp;
using ErrorCode = boost::system::error_code;
using WebSocket = beast::websocket::stream<tcp::socket>;

constexpr int echoCount = 50'000;
constexpr size_t messageBytes = 256;

/// Sends back each message it reads, in order, to any number of clients.
class EchoSession : public std::enable_shared_from_this<EchoSession> {
 public:
  explicit EchoSession(tcp::socket socket) : _socket(std::move(socket)) {}

  void Start() {
    // Each handler holds a shared pointer to the session, which keeps it alive while an operation
    // is pending. After an error no new operation starts, so the session goes away with its last
    // handler.
    _socket.async_accept([self = shared_from_this()](ErrorCode error) {
      if (!error) self->Read();
    });
  }

 private:
  void Read() {
    _socket.async_read(_buffer, [self = shared_from_this()](ErrorCode error, size_t) {
      if (!error) self->Write();
    });
  }

  void Write() {
    // The echo goes back as the kind it came in, text or binary.
    _socket.binary(_socket.got_binary());
    _socket.async_write(_buffer.data(), [self = shared_from_this()](ErrorCode error, size_t size) {
      // A read appends to the buffer, so without this the next echo would begin with the message
      // before it.
      self->_buffer.consume(size);
      if (!error) self->Read();
    });
  }

  WebSocket _socket;
  beast::flat_buffer _buffer;
};

/// An echo server on a free loopback port and a thread of its own, fast enough that the clients'
/// costs decide the comparison.
class EchoServer {
 public:
  EchoServer() {
    // The accept must be pending before the thread starts, since run() returns at once when it has
    // no work.
    Accept();
    _thread = std::thread([this] { _context.run(); });
  }
  ~EchoServer() {
    // The pending accept would keep run() going for ever, so the context is stopped before the
    // join.
    _context.stop();
    _thread.join();
  }

  int Port() const { return _port; }
  std::string Url() const { return fmt::format("ws://127.0.0.1:{}/", _port); }

 private:
  void Accept() {
    _acceptor.async_accept([this](ErrorCode error, tcp::socket socket) {
      if (error) return;
      socket.set_option(tcp::no_delay(true));
      std::make_shared<EchoSession>(std::move(socket))->Start();
      Accept();
    });
  }

  asio::io_context _context{1};
  // Port 0 lets the system pick a free port, which the next member reads back. The members are
  // built in this order, each from the one above.
  tcp::acceptor _acceptor{_context, {asio::ip::make_address("127.0.0.1"), 0}};
  const int _port = _acceptor.local_endpoint().port();
  std::thread _thread;
};

EchoServer& Server() {
  static EchoServer server;
  return server;
}

double EchoToLua() {
  test::LuaGame game;
  game.Run(
      fmt::format("url, count, wanted = '{}', {}, {}", Server().Url(), echoCount, messageBytes));
  game.Run(R"(
    socket = TamrikFramework.Platform.Sockets.Socket(0, false, url)
    received, bytes = 0, 0
    socket:OnEvent('message', function(e)
      received = received + 1
      bytes = bytes + #e.Data
    end)
    socket:ConnectSocketTask())");
  game.Until("socket:IsSocketStatus('connect')");
  // Compiled once, so that the frames between the echoes cost as little as they can.
  const lua::Function allReceived(game.Run("return function() return received == count end"));
  const double seconds = Seconds([&] {
    game.Run("local message = ('m'):rep(wanted); for _ = 1, count do socket:Send(message) end");
    while (!allReceived.Invoke<bool>()) Check(game.Frames(), "the game runs");
  });
  Check(game.Eval<bool>("bytes == count * wanted"), "every echo reaches the handler whole");
  game.Run("socket:DestroySocketTask()");
  return seconds;
}

double EchoToBeast() {
  asio::io_context context{1};
  WebSocket socket(context);
  tcp::resolver resolver(context);
  asio::connect(socket.next_layer(),
                resolver.resolve("127.0.0.1", std::to_string(Server().Port())));
  socket.next_layer().set_option(tcp::no_delay(true));
  socket.handshake(fmt::format("127.0.0.1:{}", Server().Port()), "/");
  socket.binary(true);

  const std::string message(messageBytes, 'm');
  beast::flat_buffer buffer;
  int sent = 0, received = 0;
  size_t bytes = 0;
  // Each handler starts the next operation, so at most one read and one write are under way, which
  // is what Beast allows on a stream. The lambdas are held in std::function so that they can call
  // themselves by name.
  std::function<void()> read = [&] {
    socket.async_read(buffer, [&](ErrorCode error, size_t size) {
      if (error) return;
      bytes += size;
      buffer.consume(size);
      // No read follows the last echo, and no write the last message. The context then runs out of
      // work and run() returns, which ends the timing.
      if (++received < echoCount) read();
    });
  };
  std::function<void()> write = [&] {
    socket.async_write(asio::buffer(message), [&](ErrorCode error, size_t) {
      if (!error && ++sent < echoCount) write();
    });
  };
  const double seconds = Seconds([&] {
    // Reading overlaps with writing. If the client sent all 12.8 MB before it read, the server
    // could block on a full socket, stop reading and stall both ends.
    read();
    write();
    context.run();
  });
  Check(received == echoCount && bytes == echoCount * messageBytes, "every echo arrives whole");
  socket.close(beast::websocket::close_code::normal);
  return seconds;
}

const Comparison websocket("websocket", EchoToLua, EchoToBeast, 9);

}  // namespace
}  // namespace tamrik::bench
