#pragma once

#include <filesystem>
#include <memory>
#include <thread>

namespace httplib {
class Server;
}

namespace tamrik::desktop {

/// Serves a folder over HTTP on a free loopback port, for as long as it lives.
class FileServer {
 public:
  explicit FileServer(const std::filesystem::path& folder);
  ~FileServer();

  std::string Url(std::string_view file) const;

 private:
  std::unique_ptr<httplib::Server> _server;
  int _port;
  std::jthread _thread;
};

}  // namespace tamrik::desktop
