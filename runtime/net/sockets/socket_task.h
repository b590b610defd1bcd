#pragma once

#include <atomic>

#include "platform/base/synchronized.h"
#include "runtime/net/background_work.h"
#include "runtime/net/socket_event.h"

namespace tamrik {

/// A transport: one connection that carries messages, and reports from its own thread.
class SocketTask : public BackgroundWork {
 public:
  using SendFailure = Callback<void(int code)>;

  static constexpr int Connecting = 0;
  static constexpr int Open = 1;
  static constexpr int Closing = 2;
  static constexpr int Closed = 3;

  virtual void Connect() = 0;
  virtual void Send(std::string data, SendFailure fail, Action success) = 0;
  virtual void Close(Action /*success*/, Action /*fail*/) {}

  std::atomic<int> ReadyState = Closed;
  Synchronized<Action> onClose;
  Synchronized<Action> onOpen;
  Synchronized<SocketEventHandler> onMessage;
  Synchronized<SocketEventHandler> onError;

 protected:
  void ReportOpen();
  /// An empty message is dropped.
  void ReportMessage(std::string bytes);
  void ReportError(std::string text);
  void ReportClosed();
};

}  // namespace tamrik
