/*
 * Runs one KCP connection over a UDP socket on a thread of its own. Connect installs the engine,
 * reports the opening and then starts Run, which in each pass takes in datagrams, checks the
 * silence limit, runs the engine's clock and waits briefly on the socket. Send only puts a message
 * into the engine, for a later pass to send through OutputKcp. Both sides reach the engine through
 * _kcp, and setting ReadyState to Closed is what ends the loop.
 */
#include "runtime/net/sockets/kcp_socket.h"

#include <algorithm>
#include <ctime>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "runtime/core/diagnostics/debugger.h"

namespace tamrik {
namespace {

using std::chrono::milliseconds;

constexpr int defaultPort = 443;
constexpr int maxWaitMilliseconds = 10;
/// So that a flood of datagrams holds up neither the engine's clock nor `Close`.
constexpr int maxDatagramsPerUpdate = 512;

milliseconds LocalTimeSince2000() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t time = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&time, &local);
  return round<milliseconds>(now + seconds(local.tm_gmtoff) - sys_days(2000y / January / 1));
}

/// Runs `work`, writing its failure to the network log channel. False if it failed.
template <class Work>
bool Attempt(Work work) {
  try {
    work();
    return true;
  } catch (const std::exception& failure) {
    Debugger::LogText(failure.what());
    return false;
  }
}

}  // namespace

KcpSocket::KcpSocket(const Config& config)
    : _recvTimeoutSec(config.timeoutSec),
      _conv(config.conv),
      _kcp_interval(config.kcpInterval),
      _snd_wnd(config.sndWnd),
      _rcv_wnd(config.rcvWnd) {
  const std::string lowered = ToLowerAscii(config.url);
  const auto parts = Split(ReplaceAll(ReplaceAll(lowered, "wss://", ""), "ws://", ""), ':');
  const auto port = parts.size() < 2 ? defaultPort : ParseNumber<int>(Trim(parts[1]));
  if (!port) throw Error("\"{}\" in \"{}\" is not a port number", parts[1], config.url);
  _url = parts[0];
  _port = *port;
  _endPoint = EndPoint::Resolve(_url, _port);
  _udpClient.emplace(config.port, _endPoint.address.ss_family);
}

void KcpSocket::Connect() {
  // joinable comes first, so that _udpClient is not read while the I/O thread may be releasing it.
  if (_io_service.joinable() || !_udpClient || _udpClient->Connected()) {
    return Debugger::LogText("a KCP transport connects only once");
  }
  Enlist();
  ReadyState = Connecting;
  if (!Attempt([this] { _udpClient->Connect(_endPoint); })) return;

  // The engine must be in place before the opening is reported, or a message sent by the open
  // handler would get neither callback.
  _kcp.Set(MakeEngine());
  // Before the thread starts, so that no message or error is reported ahead of the opening. The
  // handler may already send, or close.
  Attempt([this] { ReportOpen(); });
  if (_udpClient) _io_service = std::thread([this] { Run(); });
}

std::unique_ptr<kcp::Engine> KcpSocket::MakeEngine() {
  kcp::Settings settings{.noDelay = true, .fastResend = 2, .congestionWindow = false};
  if (_kcp_interval >= 0) settings.interval = _kcp_interval;
  if (_snd_wnd >= 1) settings.sendWindow = _snd_wnd;
  if (_rcv_wnd >= 1) settings.receiveWindow = _rcv_wnd;
  const auto output = std::bind_front(&KcpSocket::OutputKcp, this);
  return std::make_unique<kcp::Engine>(_conv, output, settings);
}

void KcpSocket::Send(std::string data, SendFailure fail, Action success) {
  const auto taken = _kcp.Use(
      [&](auto& engine) { return engine ? std::optional(engine->Send(data)) : std::nullopt; });
  if (taken) *taken ? success() : fail(-1);
}

void KcpSocket::Close(Action success, Action) {
  Abandon();
  ReportClosed();
  success();
}

void KcpSocket::Stop() {
  ReadyState = Closed;
  // The thread uses the engine and the socket until its loop sees Closed, so the join must precede
  // Release.
  if (_io_service.joinable()) _io_service.join();
  Release();
}

void KcpSocket::Release() {
  // The engine goes first, because its output writes to _udpClient.
  _kcp.Set(nullptr);
  _udpClient.reset();
}

void KcpSocket::Run() {
  try {
    // Otherwise, with no datagram yet, the first timeout check would count the silence from 0, the
    // start of 2000, and throw.
    _lastRecvTime = GetCurrentTimestamp();
    while (ReadyState != Closed) {
      StartKcpUpdate();
      // An update due in 25 ms waits only 10, so that messages queued meanwhile by Send are not
      // held up; an overdue one waits 1.
      const int wait = kcp::Distance(static_cast<uint32_t>(GetCurrentTimestamp()), _nextUpdateTime);
      _udpClient->WaitForDatagram(milliseconds(std::clamp(wait, 1, maxWaitMilliseconds)));
    }
    Release();
  } catch (const std::exception& failure) {
    Release();
    // After a close, which may itself be the cause, nobody is left to hear of a failure.
    if (ReadyState != Closed) {
      LogException(failure);
      Guarded([&] { ReportError(failure.what()); });
      Guarded([&] { ReportClosed(); });
    }
  }
  Retire();
}

void KcpSocket::Update(int64_t current) {
  // Datagrams already waiting are read before the timeout check, so that they count as a sign of
  // life.
  ProcessRecv(current);
  CheckTimeout(current);
  _nextUpdateTime = _kcp.Use([now = static_cast<uint32_t>(current)](auto& engine) {
    engine->Update(now);
    return engine->NextUpdate(now);
  });
}

void KcpSocket::ProcessRecv(int64_t current) {
  for (int i = 0; i < maxDatagramsPerUpdate; ++i) {
    const auto datagram = _udpClient->Receive();
    if (!datagram) return;
    if (datagram->empty()) throw Error("socket closed by peer");
    _lastRecvTime = current;
    _kcp.Use([&](auto& engine) { engine->Input(*datagram, static_cast<uint32_t>(current)); });
    while (auto message = _kcp.Use([](auto& engine) { return engine->Receive(); })) {
      ReportMessage(std::move(*message));
    }
  }
}

void KcpSocket::CheckTimeout(int64_t current) const {
  // With a limit of 60 seconds, a gap of 60000 ms passes and 60001 throws, which Run turns into an
  // error and a close.
  if (current - _lastRecvTime > int64_t{_recvTimeoutSec} * 1000) throw Error("socket recv timeout");
}

int64_t KcpSocket::GetCurrentTimestamp() {
  using Clock = std::chrono::steady_clock;
  static const Clock::time_point zero = Clock::now() - LocalTimeSince2000();
  return std::chrono::round<milliseconds>(Clock::now() - zero).count();
}

}  // namespace tamrik
