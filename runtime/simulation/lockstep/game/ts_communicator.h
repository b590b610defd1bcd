#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "runtime/simulation/lockstep/communicator.h"
#include "runtime/simulation/shared/ts_byte_buffer.h"

namespace tamrik {

/// Callbacks that are raised together; adding one combines it with the others.
template <class Result, class... Args>
class Multicast {
 public:
  void Add(Callback<Result(Args...)> callback) {
    if (callback) _callbacks.push_back(std::move(callback));
  }
  /// The last added one that is equal to it.
  void Remove(const Callback<Result(Args...)>& callback) {
    const auto found = std::find(_callbacks.rbegin(), _callbacks.rend(), callback);
    if (found != _callbacks.rend()) _callbacks.erase(std::next(found).base());
  }
  void RemoveLast() {
    if (!_callbacks.empty()) _callbacks.pop_back();
  }
  explicit operator bool() const { return !_callbacks.empty(); }
  size_t Count() const { return _callbacks.size(); }

  /// The last one's result.
  Result operator()(Args... args) const {
    const auto callbacks = _callbacks;
    if constexpr (std::is_void_v<Result>) {
      for (const auto& callback : callbacks) callback(args...);
    } else {
      Result result{};
      for (const auto& callback : callbacks) result = callback(args...);
      return result;
    }
  }

 private:
  std::vector<Callback<Result(Args...)>> _callbacks;
};

/// The communicator of a lockstep game whose transport the scripts supply: they carry the bytes and
/// hand back what arrives. It also uploads the records that the engine saves.
class TSCommunicator final : public Communicator {
 public:
  using PingEvent = Callback<int()>;
  /// Code, message, reliable, and the recipients' ids joined by "|", none for everybody.
  using RaiseEvent = Callback<void(int, const TSByteBuffer&, bool, std::optional<std::string>)>;
  /// The upload request for the record saved at that tick: JSON with "url", "method", "header" and
  /// "body"; none or empty for no upload.
  using SendSnapshotEvent = Callback<std::optional<std::string>(int)>;
  using CheckStepEvent = Callback<void(int)>;

  void AddPingEventListener(PingEvent ping) { pingEvent.Add(std::move(ping)); }
  void AddRaiseEventListener(RaiseEvent raise) { raiseEvent.Add(std::move(raise)); }
  void AddCheckEventListener(CheckStepEvent check) { checkStepEvent.Add(std::move(check)); }
  void AddSendSnapshotEvent(SendSnapshotEvent raise) { sendSnapshotEvent.Add(std::move(raise)); }

  int RoundTripTime() override { return pingEvent ? pingEvent() : 0; }
  void OnRaiseEvent(uint8_t code, const std::string& message, bool reliable,
                    const Recipients& toPlayers) override;
  void AddEventListener(Receiver receiver) override;
  void OnCheckStepEvent(CheckState state) override { checkStepEvent(static_cast<int>(state)); }

  /// What the transport has brought. A failure is also written to standard output.
  void ReceivedEvent(uint8_t code, const TSByteBuffer& content, int senderId);

  /// Asks the scripts for the upload request, and posts the record from a pool thread.
  void OnReplayRecordSave(const std::string& record, int numberOfPlayers, int tick);
  /// Posts `extdata`'s body with the record's bytes as its member "snapshot". Any thread.
  static void SendSnapshot(const std::string& snapshot, const std::string& extdata);

  /// Takes away the last handler of each event.
  void CleanUp();

  /// The engine's receiver registered last, by any communicator.
  static inline Receiver lastEventCallback;

  // The first from the engine, the others from the scripts.
  Multicast<void, uint8_t, std::string_view> receivedEvent;
  Multicast<int> pingEvent;
  Multicast<void, int, const TSByteBuffer&, bool, std::optional<std::string>> raiseEvent;
  Multicast<std::optional<std::string>, int> sendSnapshotEvent;
  Multicast<void, int> checkStepEvent;
};

}  // namespace tamrik
