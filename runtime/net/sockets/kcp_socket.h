#pragma once

#include <thread>

#include "platform/kcp/engine.h"
#include "runtime/net/sockets/config.h"
#include "runtime/net/sockets/kcp_client.h"
#include "runtime/net/sockets/socket_task.h"

namespace tamrik {

/// The transport over KCP on UDP. Its I/O thread waits on the socket, feeds the engine and runs its
/// clock; senders only queue their messages in the engine.
class KcpSocket final : public SocketTask {
 public:
  /// Resolves the server and binds the local port, either of which may fail.
  explicit KcpSocket(const Config& config);
  ~KcpSocket() override { Stop(); }

  /// KCP has no handshake, so the transport is open at once. If the socket cannot be connected,
  /// that is logged and the transport stays connecting.
  void Connect() override;
  /// Succeeds when the engine has taken the message, and fails with -1 if it is too long. Does
  /// neither while there is no connection. Any thread.
  void Send(std::string data, SendFailure fail, Action success) override;
  /// Drops what has not been sent, and never fails.
  void Close(Action success, Action fail) override;

 private:
  std::unique_ptr<kcp::Engine> MakeEngine();
  void Stop() override;
  /// Frees the engine and the local port.
  void Release();

  // On the I/O thread, where a failure ends the connection. `current` is on the KCP clock.
  void Run();
  void StartKcpUpdate() { Update(GetCurrentTimestamp()); }
  void Update(int64_t current);
  void ProcessRecv(int64_t current);
  void CheckTimeout(int64_t current) const;
  void OutputKcp(std::string_view datagram) { _udpClient->Send(datagram); }

  /// Milliseconds since 2000 began in local time: read once, and monotonic from there.
  static int64_t GetCurrentTimestamp();

  Synchronized<std::unique_ptr<kcp::Engine>> _kcp;
  // The server.
  EndPoint _endPoint;
  int _port = 0;
  std::string _url;
  std::optional<KcpClient> _udpClient;

  int64_t _lastRecvTime = 0;
  int _recvTimeoutSec;
  uint32_t _conv;
  uint32_t _nextUpdateTime = 0;
  std::thread _io_service;
  int _kcp_interval;
  int _snd_wnd;
  int _rcv_wnd;
};

}  // namespace tamrik
