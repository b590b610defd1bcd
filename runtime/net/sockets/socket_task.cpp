/*
 * Passes a transport's news to its callbacks; opening and closing store the new ReadyState first,
 * so that a handler already reads the state it hears of.
 */
#include "runtime/net/sockets/socket_task.h"

namespace tamrik {

void SocketTask::ReportOpen() {
  ReadyState = Open;
  onOpen.Get()();
}

void SocketTask::ReportMessage(std::string bytes) {
  if (bytes.empty()) return;
  auto event = std::make_shared<SocketEvent>();
  event->Data = std::move(bytes);
  onMessage.Get()(std::move(event));
}

void SocketTask::ReportError(std::string text) {
  onError.Get()(std::make_shared<SocketEvent>(std::move(text)));
}

void SocketTask::ReportClosed() {
  ReadyState = Closed;
  onClose.Get()();
}

}  // namespace tamrik
