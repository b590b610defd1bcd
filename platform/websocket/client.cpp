/*
 * Runs one WebSocket connection on a thread of its own, in an event loop where each finished step
 * starts the next: resolve, connect, TLS if asked for, upgrade, then one read after another. Other
 * threads share the outbox and the open flag with it under a mutex, and post the rest of their
 * work to the loop. Messages are written one at a time from the front of the outbox. A failed step
 * throws out of the loop into Run, which tells the listener and reports the unsent messages.
 */
#include "platform/websocket/client.h"

#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include <boost/asio/connect.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "platform/base/log.h"
#include "platform/websocket/address.h"
#include "platform/websocket/stream.h"

namespace tamrik::websocket {
namespace {

constexpr std::chrono::seconds connectLimit{30};
constexpr std::chrono::seconds closeLimit{2};
// 64 MiB. Beast fails the read of a longer message, which ends the connection.
constexpr size_t maxMessageBytes = 64 << 20;
constexpr uint16_t noCodeGiven = 1005;

}  // namespace

/// A failure anywhere on the thread is thrown out of the event loop, and so ends the connection.
class Client::Connection {
 public:
  Connection(std::string url, Listener listener)
      : _listener(std::move(listener)), _thread([this, url = std::move(url)] { Run(url); }) {}

  ~Connection() {
    // This also holds if the thread has not reached run() yet: a stopped context makes run()
    // return at once.
    _context.stop();
    if (_thread.joinable()) _thread.join();
  }

  void Send(std::string bytes, Completion completion) {
    std::unique_lock lock(_mutex);
    if (!_open) {
      // Unlocked first, so that the completion may call Send again without a deadlock.
      lock.unlock();
      if (completion) completion(false);
      return;
    }
    _outbox.push_back({std::move(bytes), std::move(completion)});
    // Only the message that finds the outbox empty starts the writing. If A, B and C are queued in
    // a row, A posts WriteNext, and B and C are picked up when the one before them is done.
    if (_outbox.size() == 1) asio::post(_context, [this] { WriteNext(); });
  }

  std::optional<Closure> Close() {
    asio::post(_context, [this] { BeginClose(); });
    if (_thread.joinable()) _thread.join();
    // Once the loop has ended, the posted BeginClose never runs and `_closing` stays false, which
    // gives none. Resetting it makes a second call give none as well. The join makes both members
    // readable here without a lock.
    return std::exchange(_closing, false) ? _closure : std::nullopt;
  }

 private:
  struct Outgoing {
    std::string bytes;
    Completion completion;
  };

  void Run(const std::string& url) {
    try {
      _address = Address::Parse(url);
      Resolve();
      _context.run();
    } catch (const std::exception& failure) {
      _closure.emplace();
      // During Close the caller gets the closure as the return value, so the listener hears
      // nothing.
      if (!_closing) Guarded([&] { _listener.onError(failure.what()); });
    }
    ErrorCode ignored;
    _socket.next_layer().next_layer().close(ignored);
    // Without a closure it was the destructor that stopped us.
    if (!_closure) return;
    for (const Outgoing& unsent : Shut()) Report(unsent.completion, false);
    if (!_closing) Guarded([&] { _listener.onClose(*_closure); });
  }

  void Check(ErrorCode error, std::string_view step) {
    if (!error) return;
    // A refused certificate shows up as a general TLS error; the verification result says what was
    // wrong with it.
    const char* const fault = _socket.next_layer().CertificateFault();
    throw Error("{} {}: {}", step, _address.authority,
                fault ? fmt::format("its certificate is refused ({})", fault) : error.message());
  }

  void SetDeadline(std::chrono::seconds limit) {
    // Setting a new expiry cancels the earlier wait, whose handler then does nothing, so one timer
    // serves both connecting and closing.
    _deadline.expires_after(limit);
    _deadline.async_wait([this](ErrorCode cancelled) {
      if (!cancelled) Check(asio::error::timed_out, "no answer from");
    });
  }

  void Resolve() {
    // This one limit covers every step up to the finished upgrade, which cancels it.
    SetDeadline(connectLimit);
    _resolver.async_resolve(_address.host, _address.port, [this](ErrorCode error, auto endpoints) {
      Check(error, "cannot find");
      Connect(endpoints);
    });
  }

  void Connect(const asio::ip::tcp::resolver::results_type& endpoints) {
    Stream& stream = _socket.next_layer();
    asio::async_connect(stream.next_layer(), endpoints, [this, &stream](ErrorCode error, auto) {
      Check(error, "cannot connect to");
      stream.next_layer().set_option(asio::ip::tcp::no_delay(true));
      if (!_address.secure) return Upgrade();
      stream.Secure(_address.host, [this](ErrorCode error) {
        Check(error, "cannot secure the connection to");
        Upgrade();
      });
    });
  }

  void Upgrade() {
    _socket.binary(true);
    _socket.auto_fragment(false);
    _socket.read_message_max(maxMessageBytes);
    _socket.async_handshake(_address.authority, _address.target, [this](ErrorCode error) {
      Check(error, "cannot open a WebSocket to");
      _deadline.cancel();
      {
        const std::lock_guard lock(_mutex);
        // Set before onOpen is raised, so that the listener can already send from within it.
        _open = true;
      }
      Guarded(_listener.onOpen);
      ReadNext();
    });
  }

  void ReadNext() {
    _socket.async_read(_incoming, [this](ErrorCode error, size_t size) {
      if (error == beast::websocket::error::closed) return EndCleanly();
      // Our own goodbye cancels the read, and then sees the closing through.
      if (_closing && error == asio::error::operation_aborted) return;
      Check(error, "lost the connection to");
      std::string bytes(static_cast<const char*>(_incoming.cdata().data()), size);
      _incoming.clear();
      Guarded([&] { _listener.onMessage(std::move(bytes), _socket.got_binary()); });
      // The next read begins only after the listener has returned, so messages arrive one at a
      // time and in order.
      ReadNext();
    });
  }

  /// The message being written stays at the front of the outbox, where appending leaves it in
  /// place. Senders are not held up while it is written, which may happen within `async_write`.
  void WriteNext() {
    std::unique_lock lock(_mutex);
    const asio::const_buffer bytes = asio::buffer(_outbox.front().bytes);
    lock.unlock();
    // After an error the message stays in the outbox, and Run later reports it as not sent.
    _socket.async_write(bytes, [this](ErrorCode error, size_t) {
      // The pending read tells why, and may yet find the peer's close frame.
      if (error) return;
      std::unique_lock lock(_mutex);
      const Completion completion = std::move(_outbox.front().completion);
      _outbox.pop_front();
      // Read under the same lock as the removal, and before the completion runs. A completion that
      // sends into an empty outbox posts a WriteNext of its own; looking again afterwards would
      // start a second write beside it.
      const bool more = !_outbox.empty();
      lock.unlock();

      Report(completion, true);
      if (more) return WriteNext();
      if (_closing) SayGoodbye();
    });
  }

  void BeginClose() {
    _closing = true;
    const std::lock_guard lock(_mutex);
    // Before the upgrade there is nobody to say goodbye to. The throw ends the loop, and Close
    // returns the default closure.
    if (!std::exchange(_open, false)) throw Error("closed while connecting");
    SetDeadline(closeLimit);
    // Otherwise WriteNext says goodbye after the last message. No more can join the queue, as
    // `_open` is now false.
    if (_outbox.empty()) SayGoodbye();
  }

  void SayGoodbye() {
    if (!_socket.is_open()) return;
    _socket.async_close(beast::websocket::close_code::normal, [this](ErrorCode error) {
      Check(error, "no goodbye from");
      EndCleanly();
    });
  }

  void EndCleanly() {
    const auto& given = _socket.reason();
    _closure = {given ? given.code : noCodeGiven, {given.reason.data(), given.reason.size()}, true};
    _context.stop();
  }

  /// Takes no more messages, and hands over those that were not written.
  std::deque<Outgoing> Shut() {
    // One lock covers both steps: a Send either lands in the queue returned here or finds the
    // client shut and reports the failure itself.
    const std::lock_guard lock(_mutex);
    _open = false;
    return std::exchange(_outbox, {});
  }

  static void Report(const Completion& completion, bool sent) {
    if (completion) Guarded([&] { completion(sent); });
  }

  Listener _listener;
  Address _address;
  asio::io_context _context{1};
  asio::ip::tcp::resolver _resolver{_context};
  asio::steady_timer _deadline{_context};
  beast::websocket::stream<Stream, false> _socket{_context};
  beast::flat_buffer _incoming;
  // This and `_closure` belong to the connection's thread; Close reads them only after joining it.
  bool _closing = false;
  std::optional<Closure> _closure;

  std::mutex _mutex;
  bool _open = false;
  std::deque<Outgoing> _outbox;

  // Declared last, so that the members Run uses are built before the thread starts.
  std::thread _thread;
};

Client::Client(std::string url, Listener listener)
    : _connection(std::make_unique<Connection>(std::move(url), std::move(listener))) {}

// Defined here because the unique_ptr's deleter needs the complete Connection.
Client::~Client() = default;

void Client::Send(std::string bytes, Completion completion) {
  _connection->Send(std::move(bytes), std::move(completion));
}

std::optional<Closure> Client::Close() { return _connection->Close(); }

}  // namespace tamrik::websocket
