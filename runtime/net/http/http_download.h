#pragma once

#include <atomic>
#include <thread>

#include "platform/base/synchronized.h"
#include "platform/http/client.h"
#include "runtime/net/background_work.h"

namespace tamrik {

class PartialFile;

/// Downloads one URL into one file on a thread of its own, asking only for what the file lacks.
class HTTPDownLoad final : public BackgroundWork {
 public:
  static constexpr int running = 0;
  static constexpr int finished = 1;
  static constexpr int failed = -1;

  /// `timeout` is how many milliseconds a request may stand still.
  HTTPDownLoad(std::string url, std::string savePath, int timeout);
  ~HTTPDownLoad() override { Stop(); }

  /// Starts the download, which runs only once. Its failures show in `Status` and `Error`; the
  /// bytes already on disk are kept, so a later download of the same URL resumes from them.
  void DownLoad();
  /// Asks the server and waits: the announced length, or -1.
  int64_t GetDownLoadFileSize() const;
  /// Stops writing before it returns. `Status` stays 0.
  void Close();

  /// Whether the thread has let go of the file, and the fields below are final.
  bool HasEnded() const { return _ended; }

  /// The share of the file that is there; 0 until the end if no length was announced.
  std::atomic<float> Progress = 0;
  std::atomic<int> Status = running;
  Synchronized<std::optional<std::string>> Error;
  /// In bytes, or -1 if the server announced none.
  std::atomic<int64_t> TotalLength = 0;

 private:
  void Stop() override;

  void Run();
  void FetchMissing(http::Client& client, PartialFile& file);
  void NoteProgress(const PartialFile& file);
  http::Request MakeRequest(std::string method) const;
  /// Waits for the exchange, which `Close` can abort. Fails unless it succeeds.
  http::Response Fetch(http::Client& client, http::Request request);

  std::string savePath;
  std::string url;
  int timeout;
  std::thread thread;
  std::atomic<bool> isStop = false;

  bool _started = false;
  std::atomic<bool> _ended = false;
  Synchronized<std::shared_ptr<http::Transfer>> _transfer;
};

}  // namespace tamrik
