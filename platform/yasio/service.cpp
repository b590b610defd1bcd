#include "platform/yasio/service.h"

#include <algorithm>

#include <boost/asio/post.hpp>

#include "platform/base/scope_exit.h"
#include "platform/yasio/channel.h"

namespace tamrik::yasio {
namespace {

/// The I/O thread wrote these bytes on another core; asking for them while the packet before is
/// being handled spares the handler the wait. The head is enough: the rest is read in order.
/// Inlined where it is asked for: a function that does nothing but prefetch looks free of effects
/// to the compiler, which dropped its calls.
[[gnu::always_inline]] inline void Prefetch(std::string_view packet) {
  for (size_t offset = 0; offset < std::min<size_t>(packet.size(), 1024); offset += 64) {
    __builtin_prefetch(packet.data() + offset);
  }
}

/// Asks for the `coming` bytes after the end of `bytes`, within its room, as lines to be written:
/// they were last read on the I/O thread's core, and the writer would otherwise wait for them at
/// its next lock, which waits for every store before it.
[[gnu::always_inline]] inline void PrefetchForWrite(const std::string& bytes, size_t coming) {
  const size_t end = std::min(bytes.size() + coming, bytes.capacity());
  for (size_t offset = bytes.size(); offset < end; offset += 64) {
#if defined(__x86_64__)
    // Not a plain prefetch, which leaves the line shared with the core that read it.
    asm volatile("prefetchw %0" : : "m"(bytes.data()[offset]));
#else
    __builtin_prefetch(bytes.data() + offset, 1);
#endif
  }
}

}  // namespace

Registry<Transport>& Transports() {
  static auto& transports = *new Registry<Transport>;
  return transports;
}

DeliveryStack::DeliveryStack() {
  // Far from small numbers, which scripts are likely to make up, and apart for each thread.
  static std::atomic<intptr_t> threads{0};
  _last = 0x3c3c0000 | ++threads << 32;
}

DeliveryStack& Deliveries() {
  // In the threads' static blocks, though the library is loaded at run time: the leak checker
  // fails at exit on the blocks allocated lazily for such a library.
  thread_local DeliveryStack deliveries [[gnu::tls_model("initial-exec")]];
  return deliveries;
}

Service::Service(int channels, yasio_event_fn event)
    : _event(event),
      _counts(channels),
      _settings(channels),
      _work(_io.get_executor()),
      _channels(channels),
      _thread([this] { _io.run(); }) {}

Service::~Service() { Stop(); }

void Service::SetOption(int option, std::string_view text) {
  std::string refusal;
  {
    const std::lock_guard lock(_settingsMutex);
    refusal = _settings.Apply(option, text);
  }
  if (!refusal.empty()) _print(1, "{}", refusal);
}

void Service::Open(int channel, int kind) {
  if (channel < 0 || channel >= ChannelCount()) {
    return _print(1, "cannot open channel {} of {}", channel, ChannelCount());
  }
  ChannelSettings settings;
  {
    const std::lock_guard lock(_settingsMutex);
    settings = _settings.channels[channel];
  }
  if (const yasio_resolv_fn resolve = _resolve; resolve && !settings.remoteHost.empty()) {
    char address[64] = {};
    if (resolve(settings.remoteHost.c_str(), reinterpret_cast<intptr_t>(address)) == 0) {
      address[63] = '\0';
      settings.remoteHost = address;
    }
  }
  boost::asio::post(_io, [this, channel, kind, settings] {
    if (_channels[channel]) std::exchange(_channels[channel], nullptr)->Close(YASIO_ERR_CLOSED);
    _channels[channel] = Channel::Open(*this, channel, kind, settings);
  });
}

void Service::Close(int channel) {
  if (channel < 0 || channel >= ChannelCount()) {
    return _print(1, "cannot close channel {} of {}", channel, ChannelCount());
  }
  boost::asio::post(_io, [this, channel] {
    if (_channels[channel]) std::exchange(_channels[channel], nullptr)->Close(YASIO_ERR_CLOSED);
  });
}

bool Service::Write(const std::shared_ptr<Transport>& transport, std::string_view bytes) {
  if (!Owns(*transport)) return false;
  const bool streams = transport->Streams();
  bool wake;
  {
    const std::lock_guard lock(_writesMutex);
    // A transport that has been lost stays out: its loss cleared the place under this lock.
    if (_last != transport && !transport->LostToWriters()) {
      _last = transport;
      _lastHandle = transport->Handle();
    }
    Append(transport, streams, bytes);
    wake = !std::exchange(_writesDue, true);
  }
  // One wake-up for all that is written before the I/O thread comes round.
  if (wake) boost::asio::post(_io, [this] { WriteAll(); });
  return true;
}

[[gnu::hot]] bool Service::WriteToLast(intptr_t handle, std::string_view bytes) {
  bool wake;
  {
    const std::lock_guard lock(_writesMutex);
    if (handle != _lastHandle || !_last) return false;
    Append(_last, _last->Streams(), bytes);
    wake = !std::exchange(_writesDue, true);
  }
  if (wake) boost::asio::post(_io, [this] { WriteAll(); });
  return true;
}

[[gnu::hot]] void Service::Append(const std::shared_ptr<Transport>& transport, bool streams,
                                  std::string_view bytes) {
  if (!_writes.empty() && streams && _writes.back().first == transport &&
      _writes.back().second.size() + bytes.size() <= spareSize) {
    _writes.back().second.append(bytes);
  } else {
    std::string joined = streams ? TakeSpare() : std::string();
    joined.assign(bytes);
    _writes.emplace_back(transport, std::move(joined));
  }
  // The next message of a stream lands just after this one.
  if (streams) PrefetchForWrite(_writes.back().second, bytes.size() + 64);
}

void Service::WriteAll() {
  for (;;) {
    {
      const std::lock_guard lock(_writesMutex);
      if (_writes.empty()) {
        // A write under way comes round again as it ends; else the next writer wakes the thread.
        _writesDue = _writing > 0;
        return;
      }
      // The writers go on in the room of the list taken before, which this thread never frees.
      _taken.swap(_writes);
    }
    for (auto& [transport, bytes] : _taken) transport->Write(std::move(bytes));
    _taken.clear();
  }
}

void Service::WriteEnded() {
  --_writing;
  WriteAll();
}

std::string Service::TakeSpare() {
  std::string bytes;
  {
    const std::lock_guard lock(_sparesMutex);
    if (!_spares.empty()) {
      bytes = std::move(_spares.back());
      _spares.pop_back();
    }
  }
  if (bytes.capacity() < spareSize) bytes.reserve(spareSize);
  return bytes;
}

void Service::GiveSpare(std::string bytes) {
  if (bytes.capacity() < spareSize || bytes.capacity() > 4 * spareSize) return;
  const std::lock_guard lock(_sparesMutex);
  if (_spares.size() < mostSpares) _spares.push_back(std::move(bytes));
}

std::shared_ptr<Batch> Service::TakeBatch() {
  {
    const std::lock_guard lock(_sparesMutex);
    if (!_spareBatches.empty()) {
      auto batch = std::move(_spareBatches.back());
      _spareBatches.pop_back();
      return batch;
    }
  }
  return std::make_shared<Batch>();
}

void Service::GiveBatch(std::shared_ptr<Batch> batch) {
  GiveSpare(std::move(batch->bytes));
  batch->bytes = {};
  batch->events.clear();
  const std::lock_guard lock(_sparesMutex);
  if (_spareBatches.size() < mostSpares) _spareBatches.push_back(std::move(batch));
}

void Service::CloseTransport(std::shared_ptr<Transport> transport) {
  if (!Owns(*transport))
    return _print(1, "transport {} is not of this service", transport->Handle());
  boost::asio::post(_io,
                    [transport = std::move(transport)] { transport->Close(YASIO_ERR_CLOSED); });
}

[[gnu::hot]] void Service::Dispatch(int most) {
  // The batch of the event being delivered, held through its callback, which may dispatch again,
  // or stop the service and drop the queue: one share for a batch rather than one for each event.
  std::shared_ptr<Batch> batch;
  for (int delivered = 0; delivered < most && !_stopped; ++delivered) {
    if (_ready.empty()) {
      // All that has arrived at once, so that the I/O thread seldom waits for the lock.
      const std::lock_guard lock(_eventsMutex);
      _ready.swap(_events);
    }
    if (_ready.empty()) return;
    if (batch != _ready.front()) batch = _ready.front();
    const size_t index = _next;
    const bool last = index + 1 == batch->events.size();
    const Event& event = batch->events[index];
    if (last) {
      _ready.pop_front();
      _next = 0;
      // Counted off a batch at a time, not an event: the I/O thread adds to the count and reads it
      // as it reads, and every change here would take the count's cache line back from it.
      _pending -= batch->events.size();
    } else {
      Prefetch(batch->Packet(batch->events[++_next]));
    }
    const intptr_t data = event.kind == packetKind ? Deliveries().Add(batch->Packet(event)) : 0;
    const ScopeExit end([&] {
      if (data) Deliveries().Remove(data);
      // The bytes of a spent batch go back to the I/O thread for its next reads.
      if (last && batch.use_count() == 1) GiveBatch(std::exchange(batch, nullptr));
    });
    if (_event) _event(event.kind, event.status, event.channel, event.transport, data);
  }
}

void Service::Stop() {
  if (_stopped.exchange(true)) return;
  boost::asio::post(_io, [this] {
    for (auto& channel : _channels) {
      if (channel) std::exchange(channel, nullptr)->Close(YASIO_ERR_CLOSED);
    }
  });
  _work.reset();
  _thread.join();
  {
    const std::lock_guard lock(_writesMutex);
    _last = nullptr;
    _lastHandle = 0;
    _writes.clear();
  }
  {
    // A writer may hold a share of the service for a while yet.
    const std::lock_guard lock(_sparesMutex);
    _spares = {};
    _spareBatches = {};
  }
  const std::lock_guard lock(_eventsMutex);
  _events.clear();
  _ready.clear();
  _next = 0;
}

void Service::Connected(const std::shared_ptr<Transport>& transport) {
  transport->SetHandle(Transports().Add(transport));
  ++_counts[transport->Channel()].connections;
  Push({connectResponse, 0, transport->Channel(), transport->Handle(), {}});
}

void Service::ConnectFailed(int channel, int status) {
  Push({connectResponse, status, channel, 0, {}});
}

void Service::Received(const Transport& transport, std::string packet) {
  auto batch = TakeBatch();
  batch->events.push_back(
      {packetKind, 0, transport.Channel(), transport.Handle(), 0, packet.size()});
  batch->bytes = std::move(packet);
  Received(transport, std::move(batch));
}

void Service::Received(const Transport& transport, std::shared_ptr<Batch> batch) {
  int64_t size = 0;
  for (const Event& event : batch->events) size += static_cast<int64_t>(event.length);
  Push(std::move(batch));
  // After the events, so that whoever sees the count finds the packets queued.
  _counts[transport.Channel()].bytes += size;
}

void Service::Lost(Transport& transport, int status) {
  std::shared_ptr<Transport> last;
  {
    // Before its handle is withdrawn, so that no write after its loss finds it here.
    const std::lock_guard lock(_writesMutex);
    transport.LoseToWriters();
    if (_last.get() == &transport) last = std::exchange(_last, nullptr), _lastHandle = 0;
  }
  Transports().Remove(transport.Handle());
  Push({connectionLost, status, transport.Channel(), transport.Handle(), {}});
}

void Service::Push(Event event) {
  auto batch = TakeBatch();
  batch->events.push_back(event);
  Push(std::move(batch));
}

void Service::Push(std::shared_ptr<Batch> batch) {
  if (_stopped || batch->events.empty()) return;
  const size_t count = batch->events.size();
  const std::lock_guard lock(_eventsMutex);
  _events.push_back(std::move(batch));
  _pending += count;
}

}  // namespace tamrik::yasio
