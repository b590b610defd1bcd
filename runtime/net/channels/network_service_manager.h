#pragma once

#include <exception>
#include <vector>

#include "runtime/net/channels/network_interfaces.h"
#include "runtime/net/channels/singleton.h"

namespace tamrik {

/// Owns one native service: starts and stops it, opens channels as clients or servers, keeps the
/// session of each channel, and hands the native events to listeners and to the packet handler.
/// A manager that is not running ignores its calls. Main thread only.
class NetworkServiceManager final : public Singleton<NetworkServiceManager> {
 public:
  /// What one update delivers at most.
  static constexpr int eventsPerUpdate = 128;

  ~NetworkServiceManager() override;

  /// Nothing changes if it is running already.
  void Start(int maxChannels, std::shared_ptr<INetworkPacketHandler> packeter);
  void Stop();
  bool isRunning() const { return _service != 0; }
  void Dispose() override;

  void SetOption(int opt, const std::string& strParam);
  void Connect(const std::string& address, uint16_t port, int type, int channel = 0);
  void Connect(int type, int channel = 0);
  void ListenAt(const std::string& address, uint16_t port, int type, int channel);
  void ListenAt(int type, int channel);
  void Disconnect(int channel = 0);
  /// Delivers the events that have arrived, up to `eventsPerUpdate`. The first failure of a handler
  /// reaches the caller once they are delivered; later ones are logged.
  void OnUpdate();

  /// An absent listener is ignored, and one that is there already.
  void AddEventListener(const std::shared_ptr<NetworkEventListener>& listener);
  void RemoveEventListener(const std::shared_ptr<NetworkEventListener>& listener);

  /// Frames and writes one message on the channel's session.
  void SendSerializedMsg(int cmd, const NativeDataView& ud, int channel = 0);
  /// The same for bytes that the caller holds through the call, which need no view.
  void SendBytes(int cmd, std::string_view body, int channel = 0);
  void NetworkIoEvent(int kind, int status, int channel, intptr_t sid, intptr_t opaque);

  /// The native service, zero while it is not running.
  intptr_t ServiceHandle() const { return _service; }

  /// The KCP conversation of the KCP clients that `Connect` opens.
  int64_t conv = 0;

 private:
  static void HandleNativeNetworkIoEvent(int kind, int status, int channel, intptr_t sid,
                                         intptr_t opaque);
  static void HandleNativeConsolePrint(int level, const char* msg);

  /// False, with a log line, when the service is not running.
  bool Running(std::string_view operation) const;
  void OpenChannel(const std::string& address, uint16_t port, int type, int channel, bool server);
  void BroadcastEventToListeners(NetworkEventType type, int ec, int channel);
  void UpdateSession(int channel, intptr_t sid);
  /// Whether a message can be framed; fails without a packet handler.
  bool CanSend() const;
  void Frame(int cmd, std::string_view body, int channel);
  void DeliverPacket(int channel, intptr_t opaque);

  intptr_t _service = 0;
  std::vector<intptr_t> _sessions{0};
  std::vector<std::weak_ptr<NetworkEventListener>> eventListeners;
  int _maxChannels = 1;
  std::shared_ptr<INetworkPacketHandler> _packeter;
  /// How deep the events being delivered are nested, and the packet handlers replaced meanwhile:
  /// a handler lives through the events that it handles.
  int _delivering = 0;
  std::vector<std::shared_ptr<INetworkPacketHandler>> _replacedPacketers;

  // What the native event callback leaves for the update that dispatched it.
  static inline std::exception_ptr _failure;
};

}  // namespace tamrik
