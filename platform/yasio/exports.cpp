// The C functions: each checks its handles and hands over to the service. Nothing throws past them.

#include <chrono>
#include <optional>

#include "platform/yasio/output_buffer.h"
#include "platform/yasio/service.h"

namespace tamrik::yasio {
namespace {

// The registries are never destroyed: services that nobody stopped still run while the process
// ends, and may reach them.
Registry<Service>& Services() {
  static auto& services = *new Registry<Service>;
  return services;
}

Registry<OutputBuffer>& Buffers() {
  static auto& buffers = *new Registry<OutputBuffer>;
  return buffers;
}

/// Released buffers of a common size, kept for the next messages.
class BufferPool {
 public:
  std::shared_ptr<OutputBuffer> Take() {
    const std::lock_guard lock(_mutex);
    if (_buffers.empty()) return std::make_shared<OutputBuffer>();
    auto buffer = std::move(_buffers.back());
    _buffers.pop_back();
    return buffer;
  }
  void Give(std::shared_ptr<OutputBuffer> buffer) {
    if (buffer.use_count() != 1 || buffer->bytes.capacity() > 65536) return;
    buffer->bytes.clear();
    const std::lock_guard lock(_mutex);
    if (_buffers.size() < 64) _buffers.push_back(std::move(buffer));
  }

 private:
  SpinLock _mutex;
  std::vector<std::shared_ptr<OutputBuffer>> _buffers;
};

BufferPool& Pool() {
  static auto& pool = *new BufferPool;
  return pool;
}

std::shared_ptr<Service> FindService(yasio_service handle, const char* caller) {
  auto service = Services().Find(handle);
  if (!service) globalPrint(1, "{} is given {}, which is no running service", caller, handle);
  return service;
}

/// The service, if the channel is one of its own.
std::shared_ptr<Service> FindChannel(yasio_service handle, int channel, const char* caller) {
  auto service = FindService(handle, caller);
  if (service && (channel < 0 || channel >= service->ChannelCount())) {
    service->Print()(1, "{} is given channel {}, of {}", caller, channel, service->ChannelCount());
    return nullptr;
  }
  return service;
}

std::shared_ptr<Transport> FindTransport(yasio_transport handle, const char* caller) {
  auto transport = Transports().Find(handle);
  if (!transport) globalPrint(1, "{} is given {}, which is no open transport", caller, handle);
  return transport;
}

std::shared_ptr<OutputBuffer> FindBuffer(yasio_buffer handle, const char* caller) {
  auto buffer = Buffers().Find(handle);
  if (!buffer) globalPrint(1, "{} is given {}, which is no output buffer", caller, handle);
  return buffer;
}

void Append(yasio_buffer handle, const void* bytes, int length, const char* caller) {
  bool refused = false;
  const bool found = Buffers().Visit(handle, [&](OutputBuffer& buffer) {
    refused = length < 0 || (length > 0 && !bytes) ||
              buffer.bytes.size() + length > OutputBuffer::mostBytes;
    if (!refused) buffer.bytes.append(static_cast<const char*>(bytes), length);
  });
  if (!found) return globalPrint(1, "{} is given {}, which is no output buffer", caller, handle);
  if (refused) globalPrint(1, "{} refuses {} bytes", caller, length);
}

template <class Value>
void AppendBigEndian(yasio_buffer handle, Value value, const char* caller) {
  char bytes[sizeof value];
  for (size_t i = 0; i < sizeof value; ++i) {
    bytes[i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * (sizeof value - 1 - i)));
  }
  Append(handle, bytes, sizeof bytes, caller);
}

std::optional<std::string_view> FindDelivery(yasio_event_data data, int offset) {
  const auto packet = Deliveries().Find(data);
  if (!packet) {
    globalPrint(1, "{} is not a packet being delivered", data);
  } else if (offset < 0 || static_cast<size_t>(offset) > packet->size()) {
    globalPrint(1, "offset {} is outside a packet of {} bytes", offset, packet->size());
    return std::nullopt;
  }
  return packet;
}

enum class Written { done, noTransport, otherService };

/// Writes under the transport registry's lock rather than with a share of the transport of its
/// own: the I/O thread counts the transport's shares all the time, and a copy would wait for their
/// cache line. Prints nothing, as it may run under a lock that a print function could take.
Written WriteTo(Service& service, yasio_transport transport, std::string_view bytes) {
  bool own = true;
  const bool open = Transports().VisitShared(
      transport, [&](const std::shared_ptr<Transport>& to) { own = service.Write(to, bytes); });
  return !open ? Written::noTransport : own ? Written::done : Written::otherService;
}

void Report(Service& service, Written written, yasio_transport transport, const char* caller) {
  if (written == Written::noTransport)
    globalPrint(1, "{} is given {}, which is no open transport", caller, transport);
  if (written == Written::otherService)
    service.Print()(1, "transport {} is not of this service", transport);
}

template <class Clock>
int64_t Microseconds() {
  const auto time = Clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(time).count();
}

}  // namespace
}  // namespace tamrik::yasio

using namespace tamrik::yasio;

extern "C" {

void yasio_init_globals(yasio_print_fn print) { Printer::SetGlobal(print); }

yasio_service yasio_create_service(int channels, yasio_event_fn event) {
  if (channels < 1 || channels > 256) {
    globalPrint(2, "a service has 1 to 256 channels, not {}", channels);
    return 0;
  }
  try {
    return Services().Add(std::make_shared<Service>(channels, event));
  } catch (const std::exception& failure) {
    globalPrint(2, "cannot start a service: {}", failure.what());
    return 0;
  }
}

void yasio_destroy_service(yasio_service handle) {
  // Whoever is dispatching keeps its share until its event returns.
  if (const auto service = Services().Remove(handle)) {
    service->Stop();
  } else {
    globalPrint(1, "yasio_destroy_service is given {}, which is no running service", handle);
  }
}

void yasio_open(yasio_service handle, int channel, int kind) {
  if (const auto service = FindChannel(handle, channel, "yasio_open")) service->Open(channel, kind);
}

void yasio_close(yasio_service handle, int channel) {
  if (const auto service = FindChannel(handle, channel, "yasio_close")) service->Close(channel);
}

void yasio_close_handle(yasio_service handle, yasio_transport transport) {
  const auto service = FindService(handle, "yasio_close_handle");
  const auto open = FindTransport(transport, "yasio_close_handle");
  if (service && open) service->CloseTransport(open);
}

void yasio_write(yasio_service handle, yasio_transport transport, const void* bytes, int length) {
  const auto service = FindService(handle, "yasio_write");
  if (!service || length < 0 || (length > 0 && !bytes)) {
    if (FindTransport(transport, "yasio_write") && service)
      service->Print()(1, "yasio_write refuses {} bytes", length);
    return;
  }
  const auto written =
      WriteTo(*service, transport, std::string_view(static_cast<const char*>(bytes), length));
  Report(*service, written, transport, "yasio_write");
}

void yasio_write_ob(yasio_service handle, yasio_transport transport, yasio_buffer buffer) {
  const auto service = FindService(handle, "yasio_write_ob");
  // The buffer is read under its registry's lock, which the write does not take again.
  std::optional<Written> written;
  const bool found = Buffers().Visit(buffer, [&](const OutputBuffer& bytes) {
    if (service) written = WriteTo(*service, transport, bytes.bytes);
  });
  if (written) {
    Report(*service, *written, transport, "yasio_write_ob");
  } else {
    FindTransport(transport, "yasio_write_ob");
  }
  if (!found) globalPrint(1, "yasio_write_ob is given {}, which is no output buffer", buffer);
}

uint32_t yasio_tcp_rtt(yasio_transport transport) {
  const auto open = FindTransport(transport, "yasio_tcp_rtt");
  return open ? open->RoundTrip() : 0;
}

void yasio_dispatch(yasio_service handle, int most) {
  if (const auto service = FindService(handle, "yasio_dispatch")) service->Dispatch(most);
}

int64_t yasio_bytes_transferred(yasio_service handle, int channel) {
  const auto service = FindChannel(handle, channel, "yasio_bytes_transferred");
  return service ? service->BytesReceived(channel) : 0;
}

uint32_t yasio_connect_id(yasio_service handle, int channel) {
  const auto service = FindChannel(handle, channel, "yasio_connect_id");
  return service ? service->ConnectId(channel) : 0;
}

void yasio_set_option(yasio_service handle, int option, const char* text) {
  if (const auto service = FindService(handle, "yasio_set_option")) {
    service->SetOption(option, text ? text : "");
  }
}

void yasio_set_resolv_fn(yasio_service handle, yasio_resolv_fn resolve) {
  if (const auto service = FindService(handle, "yasio_set_resolv_fn"))
    service->SetResolver(resolve);
}

void yasio_set_print_fn(yasio_service handle, yasio_print_fn print) {
  if (const auto service = FindService(handle, "yasio_set_print_fn")) service->Print().Set(print);
}

yasio_buffer yasio_ob_new(int capacity) {
  if (capacity < 0 || static_cast<size_t>(capacity) > OutputBuffer::mostBytes) {
    globalPrint(1, "yasio_ob_new refuses a capacity of {}", capacity);
    return 0;
  }
  auto buffer = Pool().Take();
  buffer->bytes.reserve(capacity);
  return Buffers().Add(std::move(buffer));
}

void yasio_ob_release(yasio_buffer buffer) {
  if (auto released = Buffers().Remove(buffer)) {
    Pool().Give(std::move(released));
  } else {
    FindBuffer(buffer, "yasio_ob_release");
  }
}

void yasio_ob_write_short(yasio_buffer buffer, int16_t value) {
  AppendBigEndian(buffer, value, "yasio_ob_write_short");
}

void yasio_ob_write_int(yasio_buffer buffer, int32_t value) {
  AppendBigEndian(buffer, value, "yasio_ob_write_int");
}

void yasio_ob_write_bytes(yasio_buffer buffer, const void* bytes, int length) {
  Append(buffer, bytes, length, "yasio_ob_write_bytes");
}

int64_t yasio_highp_time(void) { return Microseconds<std::chrono::system_clock>(); }

int64_t yasio_highp_clock(void) { return Microseconds<std::chrono::steady_clock>(); }

const void* yasio_unwrap_ptr(yasio_event_data data, int offset) {
  const auto packet = FindDelivery(data, offset);
  return packet ? packet->data() + offset : nullptr;
}

int yasio_unwrap_len(yasio_event_data data, int offset) {
  const auto packet = FindDelivery(data, offset);
  return packet ? static_cast<int>(packet->size()) - offset : 0;
}

}  // extern "C"
