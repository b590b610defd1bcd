#include "runtime/net/channels/script_natives.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <map>
#include <utility>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/scope_exit.h"
#include "runtime/net/channels/byte_lease.h"
#include "runtime/net/channels/channel_threads.h"
#include "runtime/net/channels/native_views.h"
#include "runtime/net/channels/yasio_ni.h"

namespace tamrik {
namespace {

using NI = YASIO_NI;
constexpr size_t count = ScriptNatives::slots;

std::array<ScriptNatives::Print, count> prints;
std::array<ScriptNatives::Event, count> events;
std::array<ScriptNatives::Resolve, count> resolvers;
/// The event and resolver slots of each service that a script made.
std::map<intptr_t, std::pair<size_t, std::optional<size_t>>> serviceSlots;
// The first exception of the dispatch under way, passed from EventSlot to Dispatch; null while
// nothing has failed.
std::exception_ptr failure;

template <size_t I>
void PrintSlot(int level, const char* msg) {
  Guarded([&] { prints[I](level, msg ? msg : ""); });
}

template <size_t I>
void EventSlot(int kind, int status, int channel, intptr_t transport, intptr_t data) {
  // The caller is the native library, so the exception is stored here instead of unwinding through
  // its frames.
  try {
    // The packet may be viewed while the function runs.
    std::shared_ptr<ByteLease> packet;
    if (kind == NI::YEK_PACKET) {
      packet = ByteLease::Over(reinterpret_cast<const void*>(NI::yasio_unwrap_ptr(data, 0)),
                               NI::yasio_unwrap_len(data, 0));
    }
    // Runs on a throw too, before the catch below, so the lease over the packet ends with the call
    // either way.
    const ScopeExit end([&] { ByteLease::Spend(std::move(packet)); });
    events[I](kind, status, channel, transport, data);
  } catch (const std::exception& failed) {
    if (failure) return LogError("a channel event function fails as well: {}", failed.what());
    failure = std::current_exception();
  }
}

template <size_t I>
int ResolveSlot(const char* host, intptr_t address) {
  std::optional<std::string> resolved;
  if (!Guarded([&] { resolved = resolvers[I](host ? host : ""); })) return -1;
  // The limit leaves room for the closing zero: an answer of 63 characters writes 64 bytes at the
  // address, and one of 64 is refused with -1 before anything is written.
  if (!resolved || resolved->size() > 63) return -1;
  std::memcpy(reinterpret_cast<char*>(address), resolved->c_str(), resolved->size() + 1);
  return 0;
}

template <template <size_t> class Make, size_t... I>
constexpr auto Table(std::index_sequence<I...>) {
  return std::array{Make<I>::function...};
}
// A function template cannot itself be passed as a template argument, so this wraps PrintSlot in a
// class template that Table can expand.
template <size_t I>
struct PrintFunction {
  static constexpr auto function = &PrintSlot<I>;
};
template <size_t I>
struct EventFunction {
  static constexpr auto function = &EventSlot<I>;
};
template <size_t I>
struct ResolveFunction {
  static constexpr auto function = &ResolveSlot<I>;
};

// Expands to the addresses of PrintSlot<0> to PrintSlot<7>, which share one type, as the deduced
// array needs.
constexpr auto printFunctions = Table<PrintFunction>(std::make_index_sequence<count>());
constexpr auto eventFunctions = Table<EventFunction>(std::make_index_sequence<count>());
constexpr auto resolveFunctions = Table<ResolveFunction>(std::make_index_sequence<count>());

/// The slot that holds this function already, else a free one.
template <class Handler>
size_t Take(std::array<Handler, count>& slots, Handler handler, std::string_view kind) {
  // The whole array is searched for the same function before a free slot is taken. With slot 0
  // free and the function in slot 1, the result is 1, so one function never fills two slots.
  for (size_t i = 0; i < count; ++i) {
    if (slots[i] && slots[i] == handler) return i;
  }
  for (size_t i = 0; i < count; ++i) {
    if (!slots[i]) {
      slots[i] = std::move(handler);
      return i;
    }
  }
  throw Error("scripts may give the channel library at most {} {} functions at a time", count,
              kind);
}

}  // namespace

void ScriptNatives::InitGlobals(Print print) {
  NI::yasio_init_globals(print ? printFunctions[Take(prints, print, "print")] : nullptr);
}

intptr_t ScriptNatives::CreateService(int channels, Event event) {
  if (!event) {
    const intptr_t service = NI::yasio_create_service(channels, nullptr);
    if (service) engine::GetSystem<ChannelThreads>().Keep(service);
    return service;
  }
  // The slot is filled before the service exists, because the library is given the slot's function
  // in the creating call.
  const size_t slot = Take(events, event, "event");
  const intptr_t service = NI::yasio_create_service(channels, eventFunctions[slot]);
  if (service) serviceSlots[service] = {slot, std::nullopt};
  if (service) engine::GetSystem<ChannelThreads>().Keep(service);
  return service;
}

void ScriptNatives::DestroyService(intptr_t service) {
  // The slots are emptied only after the library has ended the service, so an event raised during
  // that call still finds its function.
  NI::yasio_destroy_service(service);
  if (auto* threads = engine::FindSystem<ChannelThreads>()) threads->Forget(service);
  const auto found = serviceSlots.find(service);
  if (found == serviceSlots.end()) return;
  const auto event = found->second.first;
  const auto resolver = found->second.second;
  // Erased before the search below, or the service would count as a user of its own slots. If two
  // services share event slot 2, destroying the first keeps it and destroying the second empties
  // it.
  serviceSlots.erase(found);
  // Another service may share the function.
  const auto uses = [&](auto slotOf) {
    return std::ranges::any_of(serviceSlots,
                               [&](const auto& other) { return slotOf(other.second); });
  };
  if (!uses([&](const auto& slots) { return slots.first == event; })) events[event] = nullptr;
  if (resolver && !uses([&](const auto& slots) { return slots.second == resolver; })) {
    resolvers[*resolver] = nullptr;
  }
}

void ScriptNatives::Write(intptr_t service, intptr_t transport, std::string_view bytes) {
  // Keeps the cast to int below from overflowing: 2147483647 bytes pass, one more throws.
  if (bytes.size() > INT32_MAX) throw Error("a write takes at most 2 GiB");
  NI::yasio_write(service, transport, bytes.data(), static_cast<int>(bytes.size()));
}

void ScriptNatives::Dispatch(intptr_t service, int most) {
  // As the manager's update: the first failure reaches the caller once the events are delivered.
  auto outer = std::exchange(failure, nullptr);
  NI::yasio_dispatch(service, most);
  // Puts the outer dispatch's failure back before rethrowing this one's. When an event function
  // dispatches in turn, the inner failure thus leaves through that function and is caught by the
  // outer EventSlot.
  if (auto failed = std::exchange(failure, std::move(outer))) std::rethrow_exception(failed);
}

void ScriptNatives::SetResolver(intptr_t service, Resolve resolve) {
  if (!resolve) return NI::yasio_set_resolv_fn(service, nullptr);
  const size_t slot = Take(resolvers, resolve, "resolver");
  NI::yasio_set_resolv_fn(service, resolveFunctions[slot]);
  if (const auto found = serviceSlots.find(service); found != serviceSlots.end()) {
    // Noted so that DestroyService can find the resolver's slot.
    found->second.second = slot;
  }
}

void ScriptNatives::SetPrint(intptr_t service, Print print) {
  NI::yasio_set_print_fn(service, print ? printFunctions[Take(prints, print, "print")] : nullptr);
}

void ScriptNatives::WriteBytes(intptr_t buffer, std::string_view bytes) {
  if (bytes.size() > INT32_MAX) throw Error("a write takes at most 2 GiB");
  NI::yasio_ob_write_bytes(buffer, bytes.data(), static_cast<int>(bytes.size()));
}

std::string ScriptNatives::DumpHex(std::optional<std::variant<int64_t, std::string>> buf, int len,
                                   std::string_view prefix) {
  if (!buf) return "";
  if (const auto* address = std::get_if<int64_t>(&*buf)) {
    if (*address == 0) return "";
    // Only bytes that are known, such as a packet being delivered, are read.
    const std::string_view bytes = NativeDataView::Within(*address, std::max(len, 0)).Bytes();
    return NI::DumpHex(bytes.data(), static_cast<int>(bytes.size()), prefix);
  }
  const std::string& bytes = std::get<std::string>(*buf);
  // The length asked for is held within the string: for 3 bytes, 10 becomes 3 and -1 becomes 0.
  const int length =
      std::clamp(len, 0, static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX)));
  return NI::DumpHex(bytes.data(), length, prefix);
}

}  // namespace tamrik
