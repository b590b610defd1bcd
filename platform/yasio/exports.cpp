// The C functions for services, channels and transports: each checks its handles and hands over to
// the service. Nothing throws past them.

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

/// The service that the calling thread wrote to last, and a share of it: a thread writes many
/// messages to one service, and the registry's look-up takes its lock each time. Once the service
/// has stopped, the next write looks it up again, which finds it gone, and lets go of the share.
struct LastWritten {
  yasio_service handle = 0;
  std::shared_ptr<Service> service;
};

LastWritten& LastWrittenService() {
  // In the threads' static blocks, as the deliveries are.
  thread_local LastWritten last [[gnu::tls_model("initial-exec")]];
  return last;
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
  // The calling thread's share goes first, so that the service goes with its descriptors now.
  // Another thread that wrote to it last keeps it, stopped and without its buffers, until it
  // writes again.
  if (LastWrittenService().handle == handle) LastWrittenService() = {};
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

[[gnu::hot]] void yasio_write(yasio_service handle, yasio_transport transport, const void* bytes,
                              int length) {
  const bool valid = length >= 0 && (length == 0 || bytes);
  std::optional<Written> written;
  if (valid) {
    LastWritten& last = LastWrittenService();
    if (last.handle != handle || !last.service || last.service->Stopped()) {
      last = {};
      Services().VisitShared(handle, [&](const std::shared_ptr<Service>& service) {
        last = {handle, service};
      });
    }
    if (Service* const service = last.service.get()) {
      const std::string_view view(static_cast<const char*>(bytes), size_t(length));
      written = service->WriteToLast(transport, view) ? Written::done
                                                      : WriteTo(*service, transport, view);
    }
  }
  if (written == Written::done) return;
  const auto service = FindService(handle, "yasio_write");
  if (!service || !valid) {
    if (FindTransport(transport, "yasio_write") && service)
      service->Print()(1, "yasio_write refuses {} bytes", length);
    return;
  }
  if (written) Report(*service, *written, transport, "yasio_write");
}

void yasio_write_ob(yasio_service handle, yasio_transport transport, yasio_buffer buffer) {
  // The service, then the buffer, are used under their registries' locks, which the write does not
  // take again: a share of the service of its own would cost each message two more atomic counts.
  // Nothing is printed under them.
  std::optional<Written> written;
  bool found = false;
  const bool running = Services().Visit(handle, [&](Service& service) {
    found = Buffers().Visit(buffer, [&](const OutputBuffer& bytes) {
      written = WriteTo(service, transport, bytes.bytes);
    });
  });
  if (!running) {
    globalPrint(1, "yasio_write_ob is given {}, which is no running service", handle);
    found = Buffers().Visit(buffer, [](const OutputBuffer&) {});
  }
  if (written == Written::done) return;
  if (written) {
    if (const auto service = FindService(handle, "yasio_write_ob"))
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

int64_t yasio_highp_time(void) { return Microseconds<std::chrono::system_clock>(); }

int64_t yasio_highp_clock(void) { return Microseconds<std::chrono::steady_clock>(); }

}  // extern "C"
