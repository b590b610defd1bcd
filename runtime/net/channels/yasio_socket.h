#pragma once

#include <map>
#include <vector>

#include "runtime/core/mono_singleton.h"
#include "runtime/net/channels/network_service_manager.h"
#include "runtime/net/channels/yasio_event.h"

namespace tamrik {

/// The channel socket of the scripts: one channel of the native service as a TCP, UDP or KCP
/// client. It raises "open", "connect", "connectError", "connectClose" and "message" to the
/// handlers registered by name, or under "*". Main thread only.
class YasioSocket final : public MonoSingleton<YasioSocket>, public NetworkEventListener {
 public:
  void SetConv(int64_t value) { conv = value; }
  /// Starts the service and raises "open".
  void CreateNetworkService();
  void DestoryNetworkService();
  /// `type` 1 is UDP, 2 KCP, anything else TCP.
  void Connect(const std::string& host, int port, int type);
  void Disconnect();
  void Send(int cmd, std::string_view data);

  /// The first handler of a tag stays.
  void OnEvent(std::string tag, YasioEventHandler handler);
  /// Calls the handlers of the tag and of "*", in the order of their tags. The caller holds a share
  /// of the socket through the call.
  void Emit(const std::string& tag, std::shared_ptr<YasioEvent> event);
  void OnMessage(int cmd, const NativeDataView& ud, int channel);

  void OnConnectSuccess(int channel) override;
  void OnConnectFailed(int ec, int channel) override;
  void OnConnectionLost(int ec, int channel) override;

  std::shared_ptr<NetworkServiceManager> network;
  int64_t conv = 0;
  int32_t Channel = 0;

 private:
  void Update() override;
  void OnDestroy() override;

  static constexpr std::string_view messageTag = "message";

  /// Calls `own`, the tag's handler if it has one, and the handler of "*" unless `every` says that
  /// the tag is "*"; the latter first if `everyFirst`.
  void Raise(const std::string& tag, const YasioEventHandler* own, bool everyFirst, bool every,
             std::shared_ptr<YasioEvent> event);

  using Handlers = std::map<std::string, YasioEventHandler, std::less<>>;
  Handlers _eventHandlers;
  /// The handler of "*" in `_eventHandlers`, which every event looks for.
  const YasioEventHandler* _everyEvent = nullptr;
  /// The handler of "message", which every packet looks for.
  const YasioEventHandler* _messageHandler = nullptr;
  /// While this socket's update delivers its events, holding a share of it.
  bool _updating = false;
  /// Handlers dropped while some were being called, kept until the outermost call returns.
  int _emitting = 0;
  std::vector<Handlers> _retired;
};

}  // namespace tamrik
