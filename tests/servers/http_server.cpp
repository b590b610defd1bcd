/*
 * Runs a small HTTP or HTTPS server on its own thread, with replies that can stall, break off or
 * ignore ranges. A request is recorded, matched with a route or a file in the served folder, and
 * its body is then sent piece by piece from a shared `Resource`. The test's thread and the
 * library's threads meet in `State`, whose mutex guards the routes, the folder, the requests and
 * the resumed flag.
 */
#include "tests/servers/http_server.h"

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>
#include <utility>

#include <httplib.h>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace tamrik::test {
namespace {

constexpr int64_t pieceBytes = 256 * 1024;

/// A reply's body, read piece by piece.
class Resource {
 public:
  // `size` is read from the member `reply`, so `reply` has to stay declared before it. A reply
  // with a file takes its size from the file instead of the body.
  explicit Resource(HttpReply source) : reply(std::move(source)), size(std::ssize(reply.body)) {
    if (reply.file.empty()) return;
    size = static_cast<int64_t>(std::filesystem::file_size(reply.file));
    _file.open(reply.file, std::ios::binary);
  }

  /// A piece never runs past a cut or a stall.
  std::string_view PieceAt(int64_t offset) {
    int64_t end = std::min(size, offset + pieceBytes);
    for (const auto& stop : {reply.cutAt, reply.stallAt}) {
      // An unset stop compares as less than any offset and is skipped. With a cut at 300 KiB, the
      // pieces are 0 to 256 KiB and 256 to 300 KiB, so the next offset is exactly the cut.
      if (stop > offset) end = std::min(end, *stop);
    }
    if (!_file.is_open()) return std::string_view(reply.body).substr(offset, end - offset);
    // The returned view points into this buffer and holds only until the next piece is read.
    _piece.resize(end - offset);
    _file.seekg(offset).read(_piece.data(), end - offset);
    return _piece;
  }

  HttpReply reply;
  int64_t size;

 private:
  std::ifstream _file;
  std::string _piece;
};

}  // namespace

struct HttpServer::State {
  State(std::unique_ptr<httplib::Server> listener, std::string urlScheme)
      : server(std::move(listener)), scheme(std::move(urlScheme)) {
    const auto answer = [this](auto& request, auto& response) { Answer(request, response); };
    server->Get(".*", answer).Post(".*", answer).Put(".*", answer).Delete(".*", answer);
    // An idle connection would hold up the server's end.
    server->set_keep_alive_max_count(1);
    server->set_tcp_nodelay(true);
    int socket = -1;
    // The library hands out its socket only through this callback, which runs during the bind
    // below, while the local variable still exists.
    server->set_socket_options([&socket](int created) { socket = created; });
    port = server->bind_to_any_port("127.0.0.1");
    if (port < 0) throw Error("the test server cannot listen");
    // The library's backlog of 5 makes a burst of clients wait a second.
    ::listen(socket, SOMAXCONN);
    // The constructor returns only once the server runs, so clients can connect at once and the
    // destructor's stop finds a running server.
    thread = std::thread([this] { server->listen_after_bind(); });
    while (!server->is_running()) std::this_thread::yield();
  }

  HttpReply ReplyTo(const httplib::Request& received) {
    HttpRequest request{received.method, received.path, {}, received.body};
    for (const auto& [name, value] : received.headers) request.headers[ToLowerAscii(name)] = value;

    std::unique_lock lock(mutex);
    // Recorded before any route is looked up, so requests that end in a 404 are counted too.
    requests.push_back(request);
    if (const auto route = routes.find(request.path); route != routes.end()) {
      // A copy is called after unlocking, so a handler may take its time, use the server's own
      // methods or have its route removed meanwhile.
      const Handler handler = route->second;
      lock.unlock();
      return handler(request);
    }
    // Routes come first; the folder serves only paths without one. The leading slash is dropped to
    // make the path relative.
    const std::string name = request.path.substr(1);
    if (folder.empty() || !StaysInside(name) || !is_regular_file(folder / name)) return {404};
    return {.file = folder / name};
  }

  void Answer(const httplib::Request& request, httplib::Response& response) {
    // Shared, because the library asks for the body after this method has returned.
    const auto resource = std::make_shared<Resource>(ReplyTo(request));
    const HttpReply& reply = resource->reply;
    response.status = reply.status;
    response.headers.insert(reply.headers.begin(), reply.headers.end());

    // Taken away from the library, which would otherwise honour every range.
    const auto ranges = std::exchange(const_cast<httplib::Request&>(request).ranges, {});
    int64_t start = 0;
    if (!ranges.empty() && reply.honoursRange && reply.status == 200) {
      // Only the start of the first range counts, and the reply runs to the end of the body. For
      // 1000 bytes, "bytes=100-199" is answered with "bytes 100-999/1000". A start at or past the
      // size gives 416 without a body.
      start = ranges.front().first;
      response.status = start < resource->size ? 206 : 416;
      if (response.status == 416) return;
      response.set_header("Content-Range",
                          fmt::format("bytes {}-{}/{}", start, resource->size - 1, resource->size));
    }

    const auto send = [=, this](size_t sent, httplib::DataSink& sink) {
      // `sent` counts from the start of the range, while cuts and stalls are offsets into the
      // whole body.
      return SendPiece(*resource, start + static_cast<int64_t>(sent), sink);
    };
    constexpr const char* type = "application/octet-stream";
    if (!reply.announcesLength) {
      response.set_chunked_content_provider(type, send);
    } else if (start < resource->size) {
      response.set_content_provider(
          resource->size - start, type,
          [=](size_t sent, size_t, auto& sink) { return send(sent, sink); });
    }
  }

  bool SendPiece(Resource& resource, int64_t offset, httplib::DataSink& sink) {
    // Equality is enough, since `PieceAt` ends a piece at a stop. The stall is tested first, so a
    // reply with both at one offset waits and then breaks off.
    if (offset == resource.reply.stallAt) {
      std::unique_lock lock(mutex);
      changed.wait(lock, [this] { return resumed; });
    }
    // Returning false makes the library drop the connection, which leaves the client with an
    // incomplete body.
    if (offset == resource.reply.cutAt) return false;
    // Tells the library that a chunked body, whose length it does not know, is complete.
    if (offset == resource.size) return sink.done(), true;
    const std::string_view piece = resource.PieceAt(offset);
    return sink.write(piece.data(), piece.size());
  }

  std::unique_ptr<httplib::Server> server;
  std::string scheme;
  int port = 0;
  std::thread thread;

  std::mutex mutex;
  std::condition_variable changed;
  std::map<std::string, Handler> routes;
  std::filesystem::path folder;
  std::vector<HttpRequest> requests;
  bool resumed = false;
};

HttpServer::HttpServer()
    : _state(std::make_unique<State>(std::make_unique<httplib::Server>(), "http")) {}

HttpServer::HttpServer(const Certificate& certificate)
    : _state(std::make_unique<State>(std::make_unique<httplib::SSLServer>(
                                         certificate.Path().c_str(), certificate.KeyPath().c_str()),
                                     "https")) {}

HttpServer::~HttpServer() {
  _state->server->stop();
  // Wakes replies that are still stalled; otherwise the join below would wait for them forever.
  Resume();
  _state->thread.join();
}

int HttpServer::Port() const { return _state->port; }

std::string HttpServer::Url(const std::string& path) const {
  return fmt::format("{}://127.0.0.1:{}{}", _state->scheme, Port(), path);
}

void HttpServer::RouteTo(const std::string& path, Handler handler) {
  const std::lock_guard lock(_state->mutex);
  _state->routes[path] = std::move(handler);
}

void HttpServer::Route(const std::string& path, HttpReply reply) {
  Route(path, [reply = std::move(reply)](const HttpRequest&) { return reply; });
}

void HttpServer::RemoveRoute(const std::string& path) {
  const std::lock_guard lock(_state->mutex);
  _state->routes.erase(path);
}

void HttpServer::ServeFolder(std::filesystem::path folder) {
  const std::lock_guard lock(_state->mutex);
  _state->folder = std::move(folder);
}

void HttpServer::Resume() {
  const std::lock_guard lock(_state->mutex);
  // The flag is not reset, so later stalls no longer wait either.
  _state->resumed = true;
  _state->changed.notify_all();
}

std::vector<HttpRequest> HttpServer::Requests() const {
  const std::lock_guard lock(_state->mutex);
  return _state->requests;
}

int HttpServer::Count(std::string_view text) const {
  // Works on the copy that `Requests` returns, so the lock is not held while counting.
  return static_cast<int>(std::ranges::count_if(
      Requests(), [&](const HttpRequest& request) { return Contains(request.path, text); }));
}

}  // namespace tamrik::test
