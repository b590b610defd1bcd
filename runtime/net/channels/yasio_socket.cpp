#include "runtime/net/channels/yasio_socket.h"

#include "platform/base/scope_exit.h"
#include "runtime/net/channels/recycled.h"
#include "runtime/net/channels/yasio_network_packet_handler.h"
#include "runtime/net/channels/yasio_ni.h"
#include "runtime/net/channels/yasio_utils.h"

namespace tamrik {

void YasioSocket::CreateNetworkService() {
  network = NetworkServiceManager::Instance().shared_from_this();
  network->conv = conv;
  const auto handler = std::make_shared<YasioNetworkPacketHandler>();
  // Main thread only: a socket that is not gone when a packet comes is there through the call when
  // its own update delivers it, as the update holds a share; other callers take one.
  handler->FixHandler([socket = this, alive = std::weak_ptr(Shared(*this))](
                          int cmd, const NativeDataView& ud, int channel) {
    if (alive.expired() || socket->IsDestroyed()) return;
    if (socket->_updating) return socket->OnMessage(cmd, ud, channel);
    if (const auto held = alive.lock()) held->OnMessage(cmd, ud, channel);
  });
  network->Start(YasioUtils::MAX_CHANNELS, handler);
  network->AddEventListener(Shared(*this));
  Emit("open", std::make_shared<YasioEvent>("Open Socket"));
}

void YasioSocket::DestoryNetworkService() {
  if (!network) return;
  const auto stopping = std::exchange(network, nullptr);
  stopping->RemoveEventListener(Shared(*this));
  stopping->Dispose();
}

void YasioSocket::Connect(const std::string& host, int port, int type) {
  if (!network) return LogInfo("Connect is Filed check network is create.");
  const int kind = type == 1   ? YASIO_NI::YCK_UDP_CLIENT
                   : type == 2 ? YASIO_NI::YCK_KCP_CLIENT
                               : YASIO_NI::YCK_TCP_CLIENT;
  network->Connect(host, static_cast<uint16_t>(port), kind, Channel);
}

void YasioSocket::Disconnect() {
  if (network) network->Disconnect(Channel);
}

[[gnu::hot]] void YasioSocket::Send(int cmd, std::string_view data) {
  if (!network) return LogInfo("Send is Filed check network is create.");
  // Uncompressed, the frame is made from the script's own bytes.
  if (YasioUtils::FLAG != 2) return network->SendBytes(cmd, data, Channel);
  const auto [compressed, lease] = YasioUtils::Encode(data);
  network->SendBytes(cmd, compressed.Bytes(), Channel);
}

void YasioSocket::OnEvent(std::string tag, YasioEventHandler handler) {
  const auto [entry, added] = _eventHandlers.try_emplace(std::move(tag), std::move(handler));
  if (added && entry->first == "*") _everyEvent = &entry->second;
  if (added && entry->first == messageTag) _messageHandler = &entry->second;
}

void YasioSocket::Emit(const std::string& tag, std::shared_ptr<YasioEvent> event) {
  const auto found = _eventHandlers.find(tag);
  const bool every = tag == "*";
  Raise(tag, found == _eventHandlers.end() ? nullptr : &found->second, !every && tag > "*", every,
        std::move(event));
}

[[gnu::hot]] void YasioSocket::Raise(const std::string& tag, const YasioEventHandler* own,
                                     bool everyFirst, bool every,
                                     std::shared_ptr<YasioEvent> event) {
  if (event) event->Tag = tag;
  // Both found first, as a handler may register others; called in the order of their tags. They
  // stay where they are through the calls: a handler that destroys the socket only puts them aside.
  ++_emitting;
  const ScopeExit end([&] {
    if (--_emitting == 0) _retired.clear();
  });
  const YasioEventHandler* first = own;
  const YasioEventHandler* second = every ? nullptr : _everyEvent;
  if (everyFirst) std::swap(first, second);
  // The last handler takes this call's share, so that the event's box counts none of its own. A
  // handler that is gone stays gone, so the first gives it up when the second is gone already.
  const bool secondToo = second && *second;
  if (first && *first) first->GetTarget()->Invoke(secondToo ? event : std::move(event));
  if (second && *second) second->GetTarget()->Invoke(std::move(event));
}

[[gnu::hot]] void YasioSocket::OnMessage(int cmd, const NativeDataView& ud, int channel) {
  if (channel != Channel) return LogInfo("Error channel:{}", channel);
  auto event = std::allocate_shared<YasioEvent>(Recycled<YasioEvent>());
  try {
    if (YasioUtils::FLAG == 2) {
      event->Data = YasioUtils::Decode(ud);
    } else {
      // Into the room of a body that went before, as most bodies are of a few sizes.
      std::string bytes = RecycledBytes::Take();
      bytes.assign(ud.Bytes());
      event->Data = std::move(bytes);
    }
  } catch (const Error& failure) {
    return LogWarning("yasio drops the message {} of channel {}: {}", cmd, channel, failure.what());
  }
  event->cmd = cmd;
  // Its handler is known from its registration, as every message looks for it.
  static const std::string tag(messageTag);
  static_assert(messageTag > "*");
  Raise(tag, _messageHandler, true, false, std::move(event));
}

void YasioSocket::OnConnectSuccess(int channel) {
  if (channel == Channel) Emit("connect", std::make_shared<YasioEvent>("Connect Success"));
}

void YasioSocket::OnConnectFailed(int ec, int channel) {
  if (channel == Channel)
    Emit("connectError", std::make_shared<YasioEvent>(fmt::format("ec:{}", ec)));
}

void YasioSocket::OnConnectionLost(int ec, int channel) {
  if (channel == Channel)
    Emit("connectClose", std::make_shared<YasioEvent>(fmt::format("ec:{}", ec)));
}

void YasioSocket::Update() {
  const auto running = network;
  if (!running) return;
  const auto self = Shared(*this);
  const bool outer = std::exchange(_updating, true);
  const ScopeExit end([&] { _updating = outer; });
  running->OnUpdate();
}

void YasioSocket::OnDestroy() {
  DestoryNetworkService();
  _everyEvent = nullptr;
  _messageHandler = nullptr;
  if (_emitting > 0) {
    _retired.push_back(std::exchange(_eventHandlers, {}));
  } else {
    _eventHandlers.clear();
  }
}

}  // namespace tamrik
