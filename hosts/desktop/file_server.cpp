#include "hosts/desktop/file_server.h"

#include <httplib.h>

#include "platform/base/error.h"

namespace tamrik::desktop {

FileServer::FileServer(const std::filesystem::path& folder)
    : _server(std::make_unique<httplib::Server>()) {
  _server->set_mount_point("/", folder);
  _server->set_tcp_nodelay(true);
  // One request a connection: stopping waits for each connection's worker, and one that a client
  // keeps open would hold the exit for the whole keep-alive time. A reply being written is still
  // finished first.
  _server->set_keep_alive_max_count(1);
  _server->set_socket_options([](int) {});  // The library's own would share the port with others.
  _port = _server->bind_to_any_port("127.0.0.1");
  if (_port < 0) throw Error("cannot listen on loopback");
  _thread = std::jthread([this] { _server->listen_after_bind(); });
  // It cannot be stopped before then.
  while (!_server->is_running()) std::this_thread::yield();
}

FileServer::~FileServer() { _server->stop(); }

std::string FileServer::Url(std::string_view file) const {
  return fmt::format("http://127.0.0.1:{}/{}", _port, file);
}

}  // namespace tamrik::desktop
