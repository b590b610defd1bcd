// An input is what a TCP peer sends on one connection to a channel server, all of it, after which
// the peer ends its side. The real service reads it from a loopback socket, cuts it into frames,
// and the manager decodes each packet and inflates a compressed body, as a script's socket does.

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "fuzz/target.h"
#include "platform/base/scope_exit.h"
#include "platform/engine/engine.h"
#include "runtime/net/channels/network_service_manager.h"
#include "runtime/net/channels/yasio_network_packet_handler.h"
#include "runtime/net/channels/yasio_ni.h"
#include "runtime/net/channels/yasio_utils.h"

namespace tamrik::fuzz {
namespace {

constexpr int64_t largestLength = 10485760 - 4;

/// Counts what the server's channel hears. The server reports no peer's address, so a connection
/// is known as the input's only while it is the one connection that the server has.
struct Listener final : NetworkEventListener {
  void OnConnectSuccess(int) override { ++connects; }
  void OnConnectFailed(int, int) override { ++failures; }
  void OnConnectionLost(int, int) override { ++losses; }
  int connects = 0, losses = 0, failures = 0;
};

struct Server {
  Server() {
    handler->handleEvent = [this](int cmd, NativeDataView body, int) {
      commands.push_back(cmd);
      try {
        Require(YasioUtils::Decode(body).size() <= YasioUtils::largestBody,
                "an inflated body is within its bound");
      } catch (const Error&) {
        Require(YasioUtils::FLAG == 2, "only a compressed body is refused");
        ++refused;
      }
    };
    // The manager's services end with the engine, which this process never unloads.
    engine::Start({.filesDir = std::filesystem::temp_directory_path() / "tamrik-fuzz-channel"});
    auto& manager = NetworkServiceManager::Instance();
    manager.Start(1, handler);
    manager.AddEventListener(listener);
    port = FreePort();
    manager.ListenAt("127.0.0.1", port, YASIO_NI::YCK_TCP_SERVER, 0);
  }

  static uint16_t FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{
        .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t size = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    close(probe);
    return ntohs(address.sin_port);
  }

  /// A failure here would leave the connection's events for the next input.
  static void Update() try {
    NetworkServiceManager::Instance().OnUpdate();
  } catch (const Error& failure) {
    fmt::print(stderr, "{}\n", failure.what());
    Require(false, "the peer's bytes are delivered without a failure");
  }

  /// Delivers events until `done`; a finding if that takes ten seconds.
  template <class Done>
  void Pump(Done done, std::string_view what) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      Update();
      Require(std::chrono::steady_clock::now() < deadline, what);
      std::this_thread::yield();
    }
  }

  /// A connected peer socket; the server may still be starting to listen.
  int Connect() {
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(port),
                        .sin_addr = {htonl(INADDR_LOOPBACK)},
                        .sin_zero = {}};
    for (int attempt = 0; attempt < 1000; ++attempt) {
      const int peer = socket(AF_INET, SOCK_STREAM, 0);
      int failure =
          connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address) ? errno : 0;
      if (failure == EINTR) failure = Outcome(peer);
      if (failure == 0) return peer;
      close(peer);
      Update();
      Require(listener->failures == 0, "the server listens on its port");
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Require(false, "the server listens");
    return -1;
  }

  /// 0 or the errno of a connect that a signal interrupted (the fuzzer keeps a timer that sends
  /// one). Such a connect goes on: a socket closed then would leave the server a connection that no
  /// input made, whose events would be taken for the next input's.
  static int Outcome(int peer) {
    pollfd waiting{.fd = peer, .events = POLLOUT, .revents = 0};
    int ready;
    while ((ready = poll(&waiting, 1, 10000)) < 0 && errno == EINTR) {
    }
    Require(ready == 1, "an interrupted connect ends within ten seconds");
    int failure = 0;
    socklen_t size = sizeof failure;
    getsockopt(peer, SOL_SOCKET, SO_ERROR, &failure, &size);
    return failure;
  }

  std::shared_ptr<YasioNetworkPacketHandler> handler =
      std::make_shared<YasioNetworkPacketHandler>();
  std::shared_ptr<Listener> listener = std::make_shared<Listener>();
  uint16_t port = 0;
  std::vector<int> commands;
  int refused = 0;
};

/// The commands of the packets that the peer's bytes hold whole, by the framing itself.
std::vector<int> ExpectedCommands(std::string_view input) {
  std::vector<int> commands;
  const auto* bytes = reinterpret_cast<const unsigned char*>(input.data());
  const auto read = [&](size_t at) {
    return static_cast<int32_t>(uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
                                uint32_t{bytes[at + 2]} << 8 | bytes[at + 3]);
  };
  for (size_t start = 0; input.size() - start >= 4;) {
    const int32_t length = read(start);
    if (length < 0 || length > largestLength || input.size() - start - 4 < size_t(length)) break;
    if (length >= 6) commands.push_back(read(start + 5));
    start += 4 + size_t(length);
  }
  return commands;
}

/// The one server of all inputs; failing to start it is no fault of an input.
Server& TheServer() try {
  static Server server;
  return server;
} catch (const Error& failure) {
  fmt::print(stderr, "{}\n", failure.what());
  std::abort();
}

}  // namespace

void Run(std::string_view input) {
  Server& server = TheServer();
  server.commands.clear();
  const int losses = server.listener->losses, connects = server.listener->connects;
  Require(connects == losses, "the connections of earlier inputs have all ended");
  const int peer = server.Connect();
  const ScopeExit closing([&] { close(peer); });
  server.Pump([&] { return server.listener->connects > connects; }, "the connection is heard");
  for (size_t sent = 0; sent < input.size();) {
    const ssize_t wrote = send(peer, input.data() + sent, input.size() - sent, MSG_NOSIGNAL);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;  // The server closed on a bad length.
    sent += size_t(wrote);
  }
  shutdown(peer, SHUT_WR);
  server.Pump([&] { return server.listener->losses > losses; }, "the connection ends");
  Require(server.listener->connects == connects + 1 && server.listener->losses == losses + 1,
          "the server heard one connection, the peer's");
  const std::vector<int> expected = ExpectedCommands(input);
  if (server.commands != expected) {
    fmt::print(stderr, "delivered {} packets, {} expected\n", server.commands.size(),
               expected.size());
  }
  Require(server.commands == expected,
          "the packets delivered are the whole frames of at least a header");
}

}  // namespace tamrik::fuzz
