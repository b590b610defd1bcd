#include "tests/servers/websocket_server.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/error.h"
#include "tests/support/source_path.h"

namespace tamrik::test {

WebSocketServer::WebSocketServer(const Certificate* certificate) {
  // The system's own Python, because that is the one that sees the distribution's packages.
  const auto script = SourcePath("tests/servers/websocket_server.py");
  const auto chain = certificate ? certificate->Path() : "";
  const auto key = certificate ? certificate->KeyPath() : "";
  const char* arguments[] = {"/usr/bin/python3", script.c_str(),
                             certificate ? chain.c_str() : nullptr, key.c_str(), nullptr};

  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw Error("no socket pair");
  _link = ends[0];
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn(&_process, arguments[0], &actions, nullptr, const_cast<char**>(arguments), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);

  std::string port;
  for (char c; read(_link, &c, 1) == 1 && c != '\n';) port += c;
  if (port.empty()) throw Error("{} did not start; is python3-websockets there?", script.string());
  _origin = fmt::format("{}://127.0.0.1:{}", certificate ? "wss" : "ws", port);
}

WebSocketServer::~WebSocketServer() {
  close(_link);
  waitpid(_process, nullptr, 0);
}

}  // namespace tamrik::test
