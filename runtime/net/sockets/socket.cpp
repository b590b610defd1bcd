/*
 * Gives scripts one message socket over either a KCP or a WebSocket transport, and brings the
 * transport's reports to the main thread. ConnectSocketTask builds a transport, points its
 * callbacks at the Handle methods and connects it. Those methods may run on the transport's
 * thread, so they go no further than putting events into msgQueue; once a frame OnUpdate empties
 * the queue of the current socket, _Instance, through Emit. Sends and closes go straight to the
 * transport, and a finished close makes the socket forget it.
 */
#include "runtime/net/sockets/socket.h"

#include "platform/base/error.h"
#include "runtime/net/sockets/comm_socket.h"
#include "runtime/net/sockets/kcp_socket.h"
#include "runtime/net/sockets/mono_socket_manager.h"

namespace tamrik {

std::shared_ptr<Socket> Socket::Create(int, bool enableUdp, std::optional<std::string> url,
                                       uint32_t conv, uint32_t port) {
  const auto socket = std::make_shared<Socket>(
      std::make_shared<Config>(Config{url.value_or(""), enableUdp, conv, port}));
  _Instance = socket;
  // Asks for the manager that calls OnUpdate, since queued events reach no handler without it.
  MonoSocketManager::Instance();
  return socket;
}

// _config is declared after the members that read config, so the move comes last whatever the
// order of this list.
Socket::Socket(std::shared_ptr<const Config> config)
    : Url(config->url),
      Conv(config->conv),
      Port(config->port),
      _enableUdp(config->enableUdp),
      _config(std::move(config)) {}

// Nobody could hear from the transport any more, and its callbacks point to this socket.
Socket::~Socket() {
  if (_socketTask) _socketTask->Abandon();
}

void Socket::OnEvent(std::string tag, SocketEventHandler handler) {
  if (tag == "message") IsMsgBind = true;
  _eventHandlers.Register(std::move(tag), std::move(handler));
}

void Socket::OnceEvent(std::string tag, SocketEventHandler handler) {
  EventOnceHandlers.Register(std::move(tag), std::move(handler));
}

void Socket::Emit(const std::string& tag, const std::shared_ptr<SocketEvent>& socketEvent) {
  _eventHandlers.Emit(tag, socketEvent);
  if (tag == EventHandlers::everyTag) return;
  // The handler is erased only after it has returned, so one that throws stays for the next event
  // of that name.
  if (const SocketEventHandler once = EventOnceHandlers.Find(tag)) {
    once(socketEvent);
    EventOnceHandlers.byTag.erase(tag);
  }
}

bool Socket::IsSocketStatus(std::string_view status) const {
  switch (_socketTask ? _socketTask->ReadyState.load() : SocketTask::Closed) {
    case SocketTask::Connecting:
      return status == "connecting";
    case SocketTask::Open:
      return status == "connect";
    case SocketTask::Closing:
      return status == "closing";
    default:
      return status == "close";
  }
}

void Socket::ConnectSocketTask(const std::optional<std::string>&) {
  if (IsSocketStatus("close")) OpenSocketTask();
}

void Socket::OpenSocketTask() {
  if (!Url || Url->empty()) throw Error("Socket.url = ");
  // A transport that has closed by itself may still be reporting that.
  if (_socketTask) std::exchange(_socketTask, nullptr)->Abandon();
  if (_enableUdp) {
    _socketTask = std::make_shared<KcpSocket>(*_config);
  } else {
    _socketTask = std::make_shared<CommSocket>(*Url);
  }
  const auto task = _socketTask;
  // All four are set before Connect, since KCP reports its opening from inside that call.
  task->onOpen.Set([this] { HandleSocketOpen(); });
  task->onClose.Set([this] { HandleSocketClose(); });
  task->onError.Set(std::bind_front(&Socket::HandleSocketError, this));
  task->onMessage.Set(std::bind_front(&Socket::HandleSocketMessage, this));
  task->Connect();
}

void Socket::Send(std::string data, SocketTask::SendFailure sendFail, Action sendSuccess) {
  if (IsSocketStatus("connect")) {
    // By a share of our own: the callbacks may close the socket.
    return std::shared_ptr(_socketTask)->Send(std::move(data), sendFail, sendSuccess);
  }
  if (!sendFail) throw Error("the socket is not connected, and Send has no sendFail to tell");
  sendFail(-1);
}

void Socket::CloseSocketTask(Action success, Action fail) {
  // A share of our own keeps the transport alive while its Close runs the callback that resets
  // _socketTask.
  const auto task = _socketTask;
  if (!task) {
    success();
    return EmitCloseStatus();
  }
  // Forgets the transport before calling on, so that the callback finds the socket closed and may
  // connect again at once.
  const auto forgetThen = [this](Action next) {
    return [this, next] {
      _socketTask.reset();
      next();
    };
  };
  task->Close(forgetThen(success), forgetThen(fail));
}

void Socket::DestroySocketTask() {
  if (!IsSocketStatus("close")) CloseSocketTask(nullptr, nullptr);
  _eventHandlers.byTag.clear();
  IsMsgBind = false;
  // Last, because it may release the last share of this socket.
  _Instance.reset();
}

void Socket::OnUpdate() {
  // The copy keeps the socket alive if a handler destroys it during the pass.
  if (const auto current = _Instance) current->_OnUpdate();
}

void Socket::_OnUpdate() {
  while (const auto message = TakeFirst(msgQueue)) Emit(message->tag, message->e);
}

void Socket::EmitConnectStatus() {
  Queue("connect", std::make_shared<SocketEvent>("socket is connected"));
}

void Socket::EmitCloseStatus() {
  Queue("connectClose", std::make_shared<SocketEvent>("socket is closed"));
}

void Socket::HandleSocketMessage(std::shared_ptr<SocketEvent> e) {
  e->Msg = "socket message";
  Queue("message", std::move(e));
}

void Socket::HandleSocketError(std::shared_ptr<SocketEvent> errMsg) {
  Queue("connectError", std::move(errMsg));
}

void Socket::Queue(std::string tag, std::shared_ptr<SocketEvent> event) {
  msgQueue.Use([&](auto& queue) { queue.push_back({std::move(tag), std::move(event)}); });
}

}  // namespace tamrik
