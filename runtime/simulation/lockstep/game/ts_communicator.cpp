/*
 * Carries a lockstep engine's messages, pings and check states to functions the game has
 * registered, and hands arriving messages to the engine's receiver. It also uploads saved records:
 * the game's function supplies the request on the calling thread, and a background thread then
 * builds the body and posts it.
 */
#include "runtime/simulation/lockstep/game/ts_communicator.h"

#include <cstdio>
#include <thread>

#include "platform/base/json.h"
#include "platform/base/log.h"
#include "runtime/net/background_work.h"
#include "runtime/net/http/http_manager.h"
#include "runtime/simulation/shared/snapshot_upload.h"

namespace tamrik {
namespace {

/// One upload on a thread of its own, which the engine's unload joins.
class UploadTask final : public BackgroundWork {
 public:
  // Takes both strings by value and moves them into the thread, which thus owns its data however
  // long the upload takes.
  static void Start(std::string record, std::string request) {
    const auto task = std::make_shared<UploadTask>();
    task->Enlist();
    task->_thread =
        std::thread([task = task.get(), record = std::move(record), request = std::move(request)] {
          // A failure is the request's own: nothing is posted, and nobody is told.
          try {
            TSCommunicator::SendSnapshot(record, request);
          } catch (const std::exception& failure) {
            // Not only ours: an exception that left this thread would end the process.
            LogWarning("the record was not uploaded: {}", failure.what());
          }
          task->Retire();
        });
  }

  ~UploadTask() override { Stop(); }

 private:
  void Stop() override {
    // A thread can't join itself, hence the check of ids. After a join the thread is no longer
    // joinable, so a second Stop does nothing.
    if (_thread.joinable() && _thread.get_id() != std::this_thread::get_id()) _thread.join();
  }

  std::thread _thread;
};

// No list stays no value, meaning everybody, and is distinct from an empty list. Ids 1 and 3 give
// "1|3".
std::optional<std::string> JoinIds(const Communicator::Recipients& ids) {
  if (!ids) return std::nullopt;
  std::string text;
  for (const PlayerId id : *ids) text += (text.empty() ? "" : "|") + std::to_string(id);
  return text;
}

}  // namespace

void TSCommunicator::OnRaiseEvent(uint8_t code, const std::string& message, bool reliable,
                                  const Recipients& toPlayers) {
  if (raiseEvent) raiseEvent(code, TSByteBuffer(message), reliable, JoinIds(toPlayers));
}

void TSCommunicator::AddEventListener(Receiver receiver) {
  // Removes only the receiver set here before; other listeners of the event stay.
  if (lastEventCallback) receivedEvent.Remove(lastEventCallback);
  lastEventCallback = [receiver](uint8_t code, std::string_view message) {
    receiver(code, message);
  };
  receivedEvent.Add(lastEventCallback);
}

void TSCommunicator::ReceivedEvent(uint8_t code, const TSByteBuffer& content, int /*senderId*/) {
  if (!receivedEvent) return;
  try {
    receivedEvent(code, content.Bytes());
  } catch (const Error& failure) {
    std::fputs(fmt::format("{}\n", failure.what()).c_str(), stdout);
    // Printed and then thrown on, so the caller still learns of the failure.
    throw;
  }
}

void TSCommunicator::OnReplayRecordSave(const std::string& record, int /*numberOfPlayers*/,
                                        int tick) {
  if (!sendSnapshotEvent) return;
  const std::optional<std::string> request = sendSnapshotEvent(tick);
  if (!request || request->empty()) return;
  // Called for its effect alone: the manager is obtained on this thread before the upload's thread
  // asks for it.
  HttpManager::Instance();
  UploadTask::Start(record, *request);
}

// Throws on a malformed request before anything is posted.
void TSCommunicator::SendSnapshot(const std::string& snapshot, const std::string& extdata) {
  const Json request = ParseJson(extdata);
  if (!request.is_object()) throw Error("an upload request must be a JSON object");
  const auto text = [&](const char* key) -> std::optional<std::string> {
    const auto found = request.find(key);
    // A null counts as absent, so a null "method" also falls back to "POST".
    if (found == request.end() || found->is_null()) return std::nullopt;
    if (!found->is_string()) throw Error("the \"{}\" of an upload request must be a text", key);
    return found->get<std::string>();
  };
  const std::string url = text("url").value_or("");
  const std::string method = text("method").value_or("POST");
  const std::optional<std::string> header = text("header");
  const auto given = request.find("body");
  if (given == request.end()) throw Error("an upload request needs a \"body\"");
  // Unsigned bytes become an array of numbers from 0 to 255: "AB" gives [65,66].
  const Json bytes(std::vector<uint8_t>(snapshot.begin(), snapshot.end()));
  const std::string body = WithSnapshot(*given, bytes);

  // Rounded up: a body of 1500 bytes is logged as 2KB.
  LogInfo("snapshot len = {}KB", (body.size() + 1023) / 1024);
  HttpManager::Instance().Post(url, method, header, body, nullptr);
}

// Removes one listener from each event; those added earlier remain.
void TSCommunicator::CleanUp() {
  receivedEvent.RemoveLast();
  pingEvent.RemoveLast();
  raiseEvent.RemoveLast();
  sendSnapshotEvent.RemoveLast();
  checkStepEvent.RemoveLast();
}

}  // namespace tamrik
