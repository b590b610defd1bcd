#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "platform/http/curl_request.h"
#include "platform/http/transfer.h"

namespace tamrik::http {

/// The transfer as the client's thread drives it.
class CurlTransfer final : public Transfer {
 public:
  CurlTransfer(Request request, Completion completion);

  int64_t ReceivedBytes() const override { return _receivedBytes; }
  int64_t ExpectedBytes() const override { return _expectedBytes; }
  bool IsDone() const override { return _done; }
  Response& Wait() override;
  bool WaitUntilSent() override;
  void Abort() override;

  // For the client's thread only.

  static CurlTransfer& Of(CURL* handle);
  CURL* Handle() const { return _curl->Handle(); }
  /// Follows the upload, and ends the exchange if it has stood still for too long.
  void Watch();
  void Finish(CURLcode result);
  /// Lets go of the handle and of the callbacks, which may hold the transfer's owner.
  void Release();

 private:
  using Clock = std::chrono::steady_clock;

  static size_t OnBody(char* bytes, size_t, size_t size, void* self);
  /// False if no more of the body is wanted.
  bool Receive(std::string_view bytes);
  void ReadHead();
  void NoteProgress();
  void Complete();
  void MarkDone();

  Request _request;
  Completion _completion;
  std::optional<CurlRequest> _curl;
  Response _response;
  char _errorText[CURL_ERROR_SIZE] = {};
  bool _headRead = false;
  bool _bodyRefused = false;

  int64_t _movedBytes = 0;
  Clock::time_point _lastMove = Clock::now();
  std::atomic<int64_t> _receivedBytes = 0;
  std::atomic<int64_t> _expectedBytes = -1;

  /// Held while a callback runs, which is how `Abort` waits for it; a callback may itself abort.
  std::recursive_mutex _mutex;
  std::condition_variable_any _changed;
  std::atomic<bool> _done = false;
};

}  // namespace tamrik::http
