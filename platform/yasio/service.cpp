#include "platform/yasio/service.h"

#include <optional>

#include <boost/asio/post.hpp>

#include "platform/base/scope_exit.h"
#include "platform/yasio/channel.h"

namespace tamrik::yasio {
Registry<Transport>& Transports() {
  static auto& transports = *new Registry<Transport>;
  return transports;
}

DeliveryStack& Deliveries() {
  static auto& deliveries = *new DeliveryStack;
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

void Service::Write(std::shared_ptr<Transport> transport, std::string bytes) {
  if (!Owns(*transport))
    return _print(1, "transport {} is not of this service", transport->Handle());
  bool idle;
  {
    const std::lock_guard lock(_writesMutex);
    idle = _writes.empty();
    _writes.emplace_back(std::move(transport), std::move(bytes));
  }
  // One wake-up for all that is written before the I/O thread comes round.
  if (idle) boost::asio::post(_io, [this] { WriteAll(); });
}

void Service::WriteAll() {
  std::vector<std::pair<std::shared_ptr<Transport>, std::string>> writes;
  {
    const std::lock_guard lock(_writesMutex);
    writes.swap(_writes);
  }
  for (auto& [transport, bytes] : writes) transport->Write(std::move(bytes));
}

void Service::CloseTransport(std::shared_ptr<Transport> transport) {
  if (!Owns(*transport))
    return _print(1, "transport {} is not of this service", transport->Handle());
  boost::asio::post(_io,
                    [transport = std::move(transport)] { transport->Close(YASIO_ERR_CLOSED); });
}

void Service::Dispatch(int most) {
  for (int delivered = 0; delivered < most && !_stopped; ++delivered) {
    if (_ready.empty()) {
      // All that has arrived at once, so that the I/O thread seldom waits for the lock.
      const std::lock_guard lock(_eventsMutex);
      _ready.swap(_events);
    }
    if (_ready.empty()) return;
    const Event event = std::move(_ready.front());
    _ready.pop_front();
    --_pending;
    const intptr_t data = event.kind == packetKind ? Deliveries().Add(&event.packet) : 0;
    const ScopeExit end([&] {
      if (data) Deliveries().Remove(data);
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
  const std::lock_guard lock(_eventsMutex);
  _events.clear();
  _ready.clear();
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
  const auto size = static_cast<int64_t>(packet.size());
  Push({packetKind, 0, transport.Channel(), transport.Handle(), std::move(packet)});
  // After the event, so that whoever sees the count finds the packet queued.
  _counts[transport.Channel()].bytes += size;
}

void Service::Lost(const Transport& transport, int status) {
  Transports().Remove(transport.Handle());
  Push({connectionLost, status, transport.Channel(), transport.Handle(), {}});
}

void Service::Push(Event event) {
  if (_stopped) return;
  const std::lock_guard lock(_eventsMutex);
  _events.push_back(std::move(event));
  ++_pending;
}

}  // namespace tamrik::yasio
