#include "runtime/net/channels/network_service_manager.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/base/error.h"
#include "platform/base/scope_exit.h"
#include "runtime/net/channels/channel_threads.h"
#include "runtime/net/channels/yasio_ni.h"

namespace tamrik {
namespace {

using NI = YASIO_NI;

}  // namespace

NetworkServiceManager::~NetworkServiceManager() { Stop(); }

void NetworkServiceManager::Start(int maxChannels,
                                  std::shared_ptr<INetworkPacketHandler> packeter) {
  if (isRunning()) return;
  engine::GetSystem<ChannelThreads>();
  if (_delivering > 0 && _packeter) _replacedPacketers.push_back(std::move(_packeter));
  _packeter = std::move(packeter);
  _maxChannels = std::max(maxChannels, 1);
  NI::yasio_init_globals(HandleNativeConsolePrint);
  _service = NI::yasio_create_service(_maxChannels, HandleNativeNetworkIoEvent);
  // The slots come once the library has agreed to the count (it logs a count it refuses), so
  // that a script's count cannot make us hold slots for channels that no service has.
  if (!_service) return;
  _sessions.assign(_maxChannels, 0);
  NI::yasio_set_print_fn(_service, HandleNativeConsolePrint);
}

void NetworkServiceManager::Stop() {
  if (!isRunning()) return;
  NI::yasio_destroy_service(std::exchange(_service, 0));
  std::ranges::fill(_sessions, 0);
}

void NetworkServiceManager::Dispose() {
  Stop();
  Singleton::Dispose();
}

bool NetworkServiceManager::Running(std::string_view operation) const {
  if (!isRunning())
    LogInfo("NetworkServiceManager.{} is ignored: the service is not running", operation);
  return isRunning();
}

void NetworkServiceManager::SetOption(int opt, const std::string& strParam) {
  if (Running("SetOption")) NI::yasio_set_option(_service, opt, strParam);
}

void NetworkServiceManager::OpenChannel(const std::string& address, uint16_t port, int type,
                                        int channel, bool server) {
  NI::yasio_set_option(_service, NI::YOPT_C_REMOTE_ENDPOINT,
                       fmt::format("{};{};{}", channel, address, port));
  if (server) {
    NI::yasio_set_option(_service, NI::YOPT_C_MOD_FLAGS,
                         fmt::format("{};{};0", channel, int{NI::YCF_REUSEADDR}));
  } else if (type == NI::YCK_KCP_CLIENT) {
    NI::yasio_set_option(_service, NI::YOPT_C_KCP_CONV, fmt::format("{};{}", channel, conv));
  }
  NI::yasio_open(_service, channel, type);
}

void NetworkServiceManager::Connect(const std::string& address, uint16_t port, int type,
                                    int channel) {
  if (Running("Connect")) OpenChannel(address, port, type, channel, false);
}

void NetworkServiceManager::Connect(int type, int channel) {
  if (Running("Connect")) NI::yasio_open(_service, channel, type);
}

void NetworkServiceManager::ListenAt(const std::string& address, uint16_t port, int type,
                                     int channel) {
  if (Running("ListenAt")) OpenChannel(address, port, type, channel, true);
}

void NetworkServiceManager::ListenAt(int type, int channel) {
  if (Running("ListenAt")) NI::yasio_open(_service, channel, type);
}

void NetworkServiceManager::Disconnect(int channel) {
  if (Running("Disconnect")) NI::yasio_close(_service, channel);
}

// One call for the whole frame's events. A failing handler does not hold up the events after it:
// the first failure reaches the caller once they are delivered, and any later ones are logged.
void NetworkServiceManager::OnUpdate() {
  if (!isRunning()) return;
  const auto self = shared_from_this();  // A handler may dispose of the manager.
  // A handler may update the manager itself; the failures of that update are its own.
  auto outer = std::exchange(_failure, nullptr);
  NI::yasio_dispatch(_service, eventsPerUpdate);
  if (auto failed = std::exchange(_failure, std::move(outer))) std::rethrow_exception(failed);
}

void NetworkServiceManager::AddEventListener(
    const std::shared_ptr<NetworkEventListener>& listener) {
  if (!listener) return;
  std::erase_if(eventListeners, [](const auto& known) { return known.expired(); });
  const bool known = std::ranges::any_of(
      eventListeners, [&](const auto& other) { return other.lock() == listener; });
  if (!known) eventListeners.push_back(listener);
}

void NetworkServiceManager::RemoveEventListener(
    const std::shared_ptr<NetworkEventListener>& listener) {
  std::erase_if(eventListeners, [&](const auto& known) {
    const auto locked = known.lock();
    return !locked || locked == listener;
  });
}

void NetworkServiceManager::SendSerializedMsg(int cmd, const NativeDataView& ud, int channel) {
  // Sized by the bytes that are there: a view without bytes claims a length it does not hold.
  if (CanSend()) Frame(cmd, ud.Bytes(), channel);
}

[[gnu::hot]] void NetworkServiceManager::SendBytes(int cmd, std::string_view body, int channel) {
  if (CanSend()) Frame(cmd, body, channel);
}

[[gnu::hot]] bool NetworkServiceManager::CanSend() const {
  if (!Running("SendSerializedMsg")) return false;
  if (!_packeter) throw Error("the service was started with no packet handler to frame a message");
  return true;
}

[[gnu::hot]] void NetworkServiceManager::Frame(int cmd, std::string_view body, int channel) {
  if (channel < 0 || channel >= static_cast<int>(_sessions.size())) {
    return LogInfo(
        "Can't send message to the channel: {}, the index is overflow, max allow value is:{}",
        channel, _sessions.size());
  }
  if (_sessions[channel] == 0) {
    return LogInfo("Can't send message to the channel: {}, the session not ok!", channel);
  }
  // Head and body in one write, as a datagram stays whole: a message of a common size is framed
  // on the stack, and the library copies it once into the bytes waiting for the transport.
  const auto headerSize = static_cast<size_t>(_packeter->GetHeaderSize());
  const size_t size = headerSize + body.size();
  std::array<unsigned char, 4096> common;
  std::string large;
  unsigned char* frame = common.data();
  if (size > common.size()) {
    large.resize(size);
    frame = reinterpret_cast<unsigned char*>(large.data());
  }
  _packeter->EncodeHeader(cmd, body.size(), frame);
  if (!body.empty()) std::memcpy(frame + headerSize, body.data(), body.size());
  NI::yasio_write(_service, _sessions[channel], frame, static_cast<int>(size));
}

[[gnu::hot]] void NetworkServiceManager::NetworkIoEvent(int kind, int status, int channel,
                                                        intptr_t sid, intptr_t opaque) {
  ++_delivering;
  const ScopeExit delivered([&] {
    if (--_delivering == 0) _replacedPacketers.clear();
  });
  // The two counts are asked for the line alone.
  if (Logs(LogLevel::Info) && isRunning()) {
    LogInfo("yasio kind={}, status={}, connect_id={}, bytes_transferred={}", kind, status,
            NI::yasio_connect_id(_service, channel),
            NI::yasio_bytes_transferred(_service, channel));
  }
  const auto tell = [&](NetworkEventType type, NetworkEvent event) {
    BroadcastEventToListeners(type, status, channel);
    // A listener may have stopped the service, and with it the handler's work.
    if (_packeter) _packeter->HandleEvent(event, -1, NativeDataView::NullValue, channel);
  };
  switch (kind) {
    case NI::YEK_CONNECT_RESPONSE:
      if (status == 0) {
        UpdateSession(channel, sid);
        return tell(NetworkEventType::CONNECT_SUCCESS, NetworkEvent::CONNECT_SUCCESS);
      }
      return tell(NetworkEventType::CONNECT_FAILED, NetworkEvent::CONNECT_FAILED);
    case NI::YEK_CONNECTION_LOST:
      UpdateSession(channel, 0);
      return tell(NetworkEventType::CONNECTION_LOST, NetworkEvent::CONNECTION_LOST);
    case NI::YEK_PACKET:
      return DeliverPacket(channel, opaque);
    default:
      return;
  }
}

[[gnu::hot]] void NetworkServiceManager::DeliverPacket(int channel, intptr_t opaque) {
  const uintptr_t address = NI::yasio_unwrap_ptr(opaque, 0);
  const int length = NI::yasio_unwrap_len(opaque, 0);
  if (!_packeter) return;
  if (length < _packeter->GetHeaderSize()) {
    return LogWarning("yasio drops a packet of {} bytes on channel {}: a header is {}", length,
                      channel, _packeter->GetHeaderSize());
  }
  // The packet is the native library's until this returns; its views go stale then. The lease is
  // handed on rather than copied: from the packet's view to the body's, which spends it at the end.
  auto [cmd, body, stream] = _packeter->DecodePDU(NativeDataView(
      address, length, ByteLease::Over(reinterpret_cast<const void*>(address), length)));
  const ScopeExit end([&body = body, &stream = stream] {
    if (stream) stream->Dispose();
    ByteLease::Spend(body.TakeLease());
  });
  _packeter->HandleEvent(NetworkEvent::PACKET, cmd, body, channel);
}

void NetworkServiceManager::BroadcastEventToListeners(NetworkEventType type, int ec, int channel) {
  // By a copy: a listener may add or remove listeners.
  for (const auto& known : std::vector(eventListeners)) {
    const auto listener = known.lock();
    if (!listener) continue;
    switch (type) {
      case NetworkEventType::CONNECT_SUCCESS:
        listener->OnConnectSuccess(channel);
        break;
      case NetworkEventType::CONNECT_FAILED:
        listener->OnConnectFailed(ec, channel);
        break;
      case NetworkEventType::CONNECTION_LOST:
        listener->OnConnectionLost(ec, channel);
        break;
    }
  }
}

void NetworkServiceManager::UpdateSession(int channel, intptr_t sid) {
  if (channel >= 0 && channel < static_cast<int>(_sessions.size())) _sessions[channel] = sid;
}

[[gnu::hot]] void NetworkServiceManager::HandleNativeNetworkIoEvent(int kind, int status,
                                                                    int channel, intptr_t sid,
                                                                    intptr_t opaque) {
  try {
    Instance().NetworkIoEvent(kind, status, channel, sid, opaque);
  } catch (const std::exception& failure) {
    if (_failure) return LogError("a channel event handler fails as well: {}", failure.what());
    _failure = std::current_exception();
  }
}

void NetworkServiceManager::HandleNativeConsolePrint(int level, const char* msg) {
  LogInfo("level={},msg={}", level, msg ? msg : "");
}

}  // namespace tamrik
