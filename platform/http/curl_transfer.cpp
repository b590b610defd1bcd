#include "platform/http/curl_transfer.h"

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace tamrik::http {
namespace {

constexpr int partialContent = 206;

/// The first number of "Content-Range: bytes 100-199/200".
int64_t ReadRangeStart(CURL* handle) {
  curl_header* header = nullptr;
  if (curl_easy_header(handle, "Content-Range", 0, CURLH_HEADER, -1, &header) == CURLHE_OK) {
    std::string_view range = header->value;
    range = range.substr(0, range.find('-'));
    if (const auto start = ParseNumber<int64_t>(range.substr(range.find(' ') + 1))) return *start;
  }
  throw Error("the server sent a part of the resource without saying which");
}

}  // namespace

CurlTransfer::CurlTransfer(Request request, Completion completion)
    : _request(std::move(request)), _completion(std::move(completion)), _curl(_request) {
  _curl->Set(CURLOPT_PRIVATE, this);
  _curl->Set(CURLOPT_ERRORBUFFER, _errorText);
  _curl->Set(CURLOPT_WRITEFUNCTION, &OnBody);
  _curl->Set(CURLOPT_WRITEDATA, this);
}

CurlTransfer& CurlTransfer::Of(CURL* handle) {
  void* transfer = nullptr;
  curl_easy_getinfo(handle, CURLINFO_PRIVATE, &transfer);
  return *static_cast<CurlTransfer*>(transfer);
}

Response& CurlTransfer::Wait() {
  std::unique_lock lock(_mutex);
  _changed.wait(lock, [this] { return IsDone(); });
  return _response;
}

bool CurlTransfer::WaitUntilSent() {
  std::unique_lock lock(_mutex);
  _changed.wait(lock, [this] { return _response.requestSent || IsDone(); });
  return _response.requestSent;
}

void CurlTransfer::Abort() {
  const std::lock_guard lock(_mutex);
  if (_done) return;
  _response.error = "the request was aborted";
  MarkDone();
}

void CurlTransfer::Watch() {
  const std::lock_guard lock(_mutex);
  if (_done) return;
  NoteProgress();
  if (_request.timeout.count() > 0 && Clock::now() - _lastMove > _request.timeout) {
    _response.error = fmt::format("the request timed out after {} ms", _request.timeout.count());
    Complete();
  }
}

void CurlTransfer::Finish(CURLcode result) {
  const std::lock_guard lock(_mutex);
  if (_done) return;
  NoteProgress();
  if (result == CURLE_OK) {
    Receive({});
  } else if (!_bodyRefused) {
    _response.error = *_errorText ? _errorText : curl_easy_strerror(result);
  }
  Complete();
}

void CurlTransfer::Release() {
  _curl.reset();
  _request = {};
  _completion = {};
}

size_t CurlTransfer::OnBody(char* bytes, size_t, size_t size, void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  const std::lock_guard lock(transfer._mutex);
  if (!transfer._done && transfer.Receive({bytes, size})) return size;
  transfer._bodyRefused = true;
  return CURL_WRITEFUNC_ERROR;
}

bool CurlTransfer::Receive(std::string_view bytes) {
  try {
    if (!std::exchange(_headRead, true)) ReadHead();
    if (!_response.Succeeded()) return false;
    if (!_request.onBody) {
      _response.body += bytes;
    } else if (!bytes.empty()) {
      _request.onBody(bytes);
    }
    _receivedBytes += std::ssize(bytes);
    return true;
  } catch (const std::exception& failure) {
    _response.error = failure.what();
    return false;
  }
}

void CurlTransfer::ReadHead() {
  _response.status = static_cast<int>(_curl->Get<long>(CURLINFO_RESPONSE_CODE));
  _response.contentLength = _curl->Get<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
  if (!_response.Succeeded()) return;
  if (_response.status == partialContent) _response.rangeStart = ReadRangeStart(Handle());
  _expectedBytes = _response.contentLength;
  if (_request.onHead) _request.onHead(_response);
}

void CurlTransfer::NoteProgress() {
  const int64_t uploaded = _curl->Get<curl_off_t>(CURLINFO_SIZE_UPLOAD_T);
  const int64_t moved = uploaded + _curl->Get<long>(CURLINFO_HEADER_SIZE) + _receivedBytes;
  if (std::exchange(_movedBytes, moved) == moved) return;
  _lastMove = Clock::now();
  const bool answered = _curl->Get<long>(CURLINFO_RESPONSE_CODE) != 0;
  if (!_response.requestSent && (uploaded >= std::ssize(_request.body) || answered)) {
    _response.requestSent = true;
    _changed.notify_all();
  }
}

void CurlTransfer::Complete() {
  if (_completion) Guarded([this] { _completion(_response); });
  MarkDone();
}

void CurlTransfer::MarkDone() {
  _done = true;
  _changed.notify_all();
}

}  // namespace tamrik::http
