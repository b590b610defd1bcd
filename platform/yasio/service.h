#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include "platform/yasio/channel_settings.h"
#include "platform/yasio/event.h"
#include "platform/yasio/print.h"
#include "platform/yasio/registry.h"
#include "platform/yasio/spin_lock.h"
#include "platform/yasio/transport.h"

namespace tamrik::yasio {

class Channel;

/// Every open transport of every service, for the handles that scripts pass back.
Registry<Transport>& Transports();
/// The packets whose events a thread is delivering, innermost last: few, and briefly. A delivery
/// runs its callback on the thread that dispatches, so each thread keeps its own and takes no lock;
/// the handles of different threads differ in their high bits.
class DeliveryStack {
 public:
  DeliveryStack();

  intptr_t Add(std::string_view packet) {
    _packets.emplace_back(++_last, packet);
    return _last;
  }
  void Remove(intptr_t handle) {
    // Nearly always the innermost.
    if (!_packets.empty() && _packets.back().first == handle) return _packets.pop_back();
    std::erase_if(_packets, [&](const auto& entry) { return entry.first == handle; });
  }
  /// Valid until its delivery ends; null if this thread is not delivering it.
  const std::string_view* Find(intptr_t handle) const {
    for (auto entry = _packets.rbegin(); entry != _packets.rend(); ++entry) {
      if (entry->first == handle) return &entry->second;
    }
    return nullptr;
  }

 private:
  intptr_t _last;
  std::vector<std::pair<intptr_t, std::string_view>> _packets;
};

/// The calling thread's.
DeliveryStack& Deliveries();

/// One I/O thread and its channels. Events wait in a queue until the owner dispatches them.
/// The public operations may be called from any thread but the I/O thread.
class Service {
 public:
  Service(int channels, yasio_event_fn event);
  Service(const Service&) = delete;
  /// Stops, if that has not been done.
  ~Service();

  int ChannelCount() const { return static_cast<int>(_counts.size()); }
  /// Any thread.
  bool Stopped() const { return _stopped; }
  Printer& Print() { return _print; }

  void SetOption(int option, std::string_view text);
  void SetResolver(yasio_resolv_fn resolve) { _resolve = resolve; }
  /// Closes the channel first if it is open.
  void Open(int channel, int kind);
  void Close(int channel);
  /// Bytes for a stream join those waiting for the same transport; a datagram stays whole. The
  /// transport's share is copied only for a write that does not join others. False, with nothing
  /// written, for a transport of another service. Prints nothing, so that it may be called under
  /// a registry's lock.
  bool Write(const std::shared_ptr<Transport>& transport, std::string_view bytes);
  /// As `Write`, to the transport of `handle` if it is the one that was written last, as a
  /// script's messages nearly always are: that spares them the transport's look-up and its lock.
  /// False, with nothing written, for any other handle. Prints nothing.
  bool WriteToLast(intptr_t handle, std::string_view bytes);
  /// Bytes of `spareSize` capacity at least, of no set length or content, for the next reads or
  /// writes; spent ones are given back, which spares the allocator a round between threads. Any
  /// thread.
  std::string TakeSpare();
  void GiveSpare(std::string bytes);
  static constexpr size_t spareSize = 65536;
  /// An empty batch, with the room for events of one spent before; spent ones are given back, so
  /// that the I/O thread does not allocate what the dispatching thread frees. Any thread.
  std::shared_ptr<Batch> TakeBatch();
  void GiveBatch(std::shared_ptr<Batch> batch);
  void CloseTransport(std::shared_ptr<Transport> transport);
  /// One thread at a time. The event callback may stop the service; the events after it then stay
  /// undelivered.
  void Dispatch(int most);
  /// Closes every channel, joins the thread, and lets go of the spare buffers. Later calls do
  /// nothing.
  void Stop();

  int64_t BytesReceived(int channel) const { return _counts[channel].bytes; }
  uint32_t ConnectId(int channel) const { return _counts[channel].connections; }

  // For the channels and transports, on the I/O thread.
  boost::asio::io_context& Io() { return _io; }
  std::chrono::milliseconds ConnectTimeout() {
    const std::lock_guard lock(_settingsMutex);
    return _settings.connectTimeout;
  }
  /// Gives the transport its handle and reports the connect response.
  void Connected(const std::shared_ptr<Transport>& transport);
  void ConnectFailed(int channel, int status);
  void Received(const Transport& transport, std::string packet);
  /// Packets of the transport that arrived together; the batch's events are of `packetKind`.
  void Received(const Transport& transport, std::shared_ptr<Batch> batch);
  /// While so many events wait, the transports stop reading, and the peers wait, or their
  /// datagrams are lost. A batch's events count as waiting until its last one is dispatched.
  static constexpr size_t mostPending = 65536;
  bool Congested() const { return _pending >= mostPending; }
  /// A stream transport has begun, or ended, a write to its socket. While one is under way, its
  /// end takes the writes that wait, and the writers need not wake the I/O thread.
  void WriteBegun() { ++_writing; }
  void WriteEnded();
  /// Withdraws the handle and reports the loss.
  void Lost(Transport& transport, int status);

 private:
  struct Counts {
    std::atomic<int64_t> bytes{0};
    std::atomic<uint32_t> connections{0};
  };

  /// Under `_writesMutex`.
  void Append(const std::shared_ptr<Transport>& transport, bool streams, std::string_view bytes);
  void Push(Event event);
  void Push(std::shared_ptr<Batch> batch);
  /// I/O thread.
  void WriteAll();
  bool Owns(const Transport& transport) const { return &transport.Owner() == this; }

  yasio_event_fn _event;
  std::atomic<yasio_resolv_fn> _resolve{nullptr};
  Printer _print;
  std::vector<Counts> _counts;

  std::mutex _settingsMutex;
  ServiceSettings _settings;

  // Each group on cache lines of its own: the writer and the I/O thread take turns at every group,
  // and would otherwise wait for one another's lines even when they use different groups.
  // A spin lock: it is held for a copy into the waiting bytes, and a mutex would make the writer
  // wake the I/O thread through the kernel whenever the two meet.
  alignas(64) SpinLock _writesMutex;
  std::vector<std::pair<std::shared_ptr<Transport>, std::string>> _writes;
  /// The transport written last, while it is open, and its handle.
  std::shared_ptr<Transport> _last;
  intptr_t _lastHandle = 0;
  /// I/O thread only: the writes taken from `_writes`, whose room `_writes` gets back.
  std::vector<std::pair<std::shared_ptr<Transport>, std::string>> _taken;
  /// Whether the I/O thread comes round for `_writes` without being woken.
  bool _writesDue = false;
  /// I/O thread only: the writes to sockets under way.
  int _writing = 0;

  /// What is given back is taken again instead of being freed, which gave the memory back to the
  /// system and took it again a page at a time, while the service runs. 8 MB of them keep a burst
  /// of 100,000 messages of 266 bytes, written ahead of the peer and waiting as replies, as steady
  /// as four times as many did.
  static constexpr size_t mostSpares = 128;
  alignas(64) std::mutex _sparesMutex;
  std::vector<std::string> _spares;
  std::vector<std::shared_ptr<Batch>> _spareBatches;

  alignas(64) std::mutex _eventsMutex;
  std::deque<std::shared_ptr<Batch>> _events;
  /// Taken from `_events` by the thread that dispatches, with the next event of the first.
  alignas(64) std::deque<std::shared_ptr<Batch>> _ready;
  size_t _next = 0;
  alignas(64) std::atomic<size_t> _pending{0};

  alignas(64) std::atomic<bool> _stopped{false};
  boost::asio::io_context _io;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> _work;
  /// I/O thread only.
  std::vector<std::shared_ptr<Channel>> _channels;
  std::thread _thread;
};

}  // namespace tamrik::yasio
