/*
 * Carries a socket task over a WebSocket client: commands go to the client, and its events come
 * back as reports. The client's listeners are bound to this object, so it has to own the client
 * and destroy it on stopping. Closing on request and closing by the server end in the same report.
 */
#include "runtime/net/sockets/comm_socket.h"

#include <fmt/core.h>

#include "runtime/core/diagnostics/debugger.h"

namespace tamrik {
namespace {

void LogClosure(const websocket::Closure& closure) {
  Debugger::LogText(fmt::format("ws socket close {} {} {}", closure.code, closure.reason,
                                closure.clean ? "True" : "False"));
}

}  // namespace

void CommSocket::Connect() {
  // Drops an earlier client, so that connecting again starts afresh.
  Stop();
  Enlist();
  ReadyState = Connecting;
  _socket = std::make_unique<websocket::Client>(
      _url, websocket::Listener{std::bind_front(&CommSocket::OnOpen, this),
                                std::bind_front(&CommSocket::OnMessage, this),
                                std::bind_front(&CommSocket::OnError, this),
                                std::bind_front(&CommSocket::OnClose, this)});
}

void CommSocket::Send(std::string data, SendFailure fail, Action success) {
  if (!_socket) return fail(0);
  websocket::Client::Completion completion;
  // If the caller passed neither callback, the completion stays empty.
  if (fail || success) completion = [fail, success](bool sent) { sent ? success() : fail(0); };
  _socket->Send(std::move(data), std::move(completion));
}

void CommSocket::Close(Action success, Action) {
  ReadyState = Closing;
  // Without a client there is no closure to log, but the close is still reported and counts as a
  // success.
  const auto closure = _socket ? _socket->Close() : std::nullopt;
  Abandon();
  if (closure) LogClosure(*closure);
  ReportClosed();
  success();
}

void CommSocket::Stop() {
  _socket.reset();
  ReadyState = Closed;
}

void CommSocket::OnOpen() { ReportOpen(); }

void CommSocket::OnMessage(std::string bytes, bool binary) {
  // Text messages are ignored.
  if (binary) ReportMessage(std::move(bytes));
}

void CommSocket::OnError(const std::string& text) { ReportError(text); }

void CommSocket::OnClose(const websocket::Closure& closure) {
  Retire();
  LogClosure(closure);
  ReportClosed();
}

}  // namespace tamrik
