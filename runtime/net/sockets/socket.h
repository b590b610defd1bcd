#pragma once

#include <deque>

#include "runtime/net/event_handlers.h"
#include "runtime/net/sockets/config.h"
#include "runtime/net/sockets/socket_task.h"

namespace tamrik {

/// An event that waits for the main thread.
struct Message {
  std::string tag;
  std::shared_ptr<SocketEvent> e;
};

/// The message socket of the scripts. It queues what its transport reports as the events "connect",
/// "message", "connectError" and "connectClose"; those of the current socket reach their handlers
/// once a frame. Main thread only.
class Socket {
 public:
  /// Makes a socket that is the current one from now on.
  static std::shared_ptr<Socket> Create(int id, bool enableUdp, std::optional<std::string> url,
                                        uint32_t conv, uint32_t port);
  /// Makes a socket that is not the current one.
  explicit Socket(std::shared_ptr<const Config> config);
  Socket(const Socket&) = delete;
  ~Socket();

  /// The first handler of a name stays. The one named "*" gets every event.
  void OnEvent(std::string tag, SocketEventHandler handler);
  void OnceEvent(std::string tag, SocketEventHandler handler);
  /// Calls the handlers now. The failure of one skips the rest and reaches the caller.
  void Emit(const std::string& tag, const std::shared_ptr<SocketEvent>& socketEvent);

  /// `status` is "connect", "connecting", "close" or "closing".
  bool IsSocketStatus(std::string_view status) const;
  void ConnectSocketTask(const std::optional<std::string>& tag);
  /// Fails at once with -1 unless connected.
  void Send(std::string data, SocketTask::SendFailure sendFail, Action sendSuccess);
  void CloseSocketTask(Action success, Action fail);
  /// Closes, drops the permanent handlers, and leaves no socket current, whichever was.
  void DestroySocketTask();

  /// Emits the current socket's queued events.
  static void OnUpdate();

  std::optional<std::string> Url;
  EventHandlers EventOnceHandlers;
  const uint32_t Conv;
  const uint32_t Port;
  bool IsMsgBind = false;

 private:
  void OpenSocketTask();
  void _OnUpdate();

  // The transport's threads call these.
  void HandleSocketOpen() { EmitConnectStatus(); }
  void HandleSocketClose() { EmitCloseStatus(); }
  void HandleSocketMessage(std::shared_ptr<SocketEvent> e);
  void HandleSocketError(std::shared_ptr<SocketEvent> errMsg);
  void EmitConnectStatus();
  void EmitCloseStatus();
  void Queue(std::string tag, std::shared_ptr<SocketEvent> event);

  static inline std::shared_ptr<Socket> _Instance;

  EventHandlers _eventHandlers;
  std::shared_ptr<SocketTask> _socketTask;
  bool _enableUdp;
  std::shared_ptr<const Config> _config;
  Synchronized<std::deque<Message>> msgQueue;
};

}  // namespace tamrik
