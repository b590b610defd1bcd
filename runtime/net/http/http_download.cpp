/*
 * Downloads a URL into a file on a worker thread and resumes after the bytes the file already
 * holds. The worker asks for the length with HEAD, requests the missing rest with GET and appends
 * each chunk as it arrives. It publishes its outcome in atomic or locked fields and raises the end
 * flag last, so whoever sees that flag sees final values.
 */
#include "runtime/net/http/http_download.h"

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "runtime/net/http/partial_file.h"

namespace tamrik {
namespace {

// Inside the class, `Error` names its field.
using Failure = Error;

const http::Response& Successful(const http::Response& response) {
  if (!response.Succeeded()) throw Failure("{}", response.Failure());
  return response;
}

}  // namespace

HTTPDownLoad::HTTPDownLoad(std::string url, std::string savePath, int timeout)
    : savePath(std::move(savePath)), url(std::move(url)), timeout(timeout) {}

void HTTPDownLoad::DownLoad() {
  if (std::exchange(_started, true)) throw Failure("a download runs only once");
  Enlist();
  thread = std::thread([this] { Run(); });
}

// Uses a client of its own and not `_transfer`, so `Close` cannot cut this wait short.
int64_t HTTPDownLoad::GetDownLoadFileSize() const {
  return Successful(http::Client().Start(MakeRequest("HEAD"))->Wait()).contentLength;
}

void HTTPDownLoad::Close() {
  // The flag goes up before the lookup; the other way round, `Fetch` could start a transfer
  // between the two steps that nothing aborts.
  isStop = true;
  if (const auto transfer = _transfer.Get()) transfer->Abort();
}

void HTTPDownLoad::Stop() {
  Close();
  if (thread.joinable()) thread.join();
}

void HTTPDownLoad::Run() {
  try {
    PartialFile file(savePath);
    http::Client client;
    TotalLength = Fetch(client, MakeRequest("HEAD")).contentLength;
    LogInfo("fileLen:{0}", TotalLength.load());
    if (TotalLength < 0 || file.Size() < TotalLength) FetchMissing(client, file);
    Progress = 1;
    Status = finished;
  } catch (const std::exception& failure) {
    if (!isStop) {
      // The text is set before the status, so a reader that sees `failed` finds it.
      Error.Set(failure.what());
      Status = failed;
    }
  }
  Retire();
  _ended = true;
}

void HTTPDownLoad::FetchMissing(http::Client& client, PartialFile& file) {
  const int64_t total = TotalLength;
  http::Request request = MakeRequest("GET");
  // Without a length there is no telling what the file lacks.
  if (total >= 0) request.rangeStart = file.Size();

  int64_t start = 0;
  // If 400 bytes are held, a reply from 400 extends them, one from 0 empties the file and refills
  // it, and one from 500 fails because it would leave a gap.
  request.onHead = [&](const http::Response& head) {
    start = head.rangeStart;
    if (start > request.rangeStart.value_or(0)) throw Failure("the server skipped a part");
    file.CutTo(start);
  };
  request.onBody = [&](std::string_view bytes) {
    // With 1000 bytes announced and 900 held, a chunk of 101 is refused before any of it is
    // written.
    if (total >= 0 && std::ssize(bytes) > total - file.Size()) {
      // This is not the resource that was announced, and must not pass for it next time.
      file.CutTo(start);
      throw Failure("the server sent more than the {} bytes it announced", total);
    }
    file.Append(bytes);
    NoteProgress(file);
  };
  NoteProgress(file);
  Fetch(client, request);
  // An unannounced length is -1, which no size falls below, so this check then passes.
  if (file.Size() < total) {
    throw Failure("the server sent {} of the {} bytes it announced", file.Size(), total);
  }
}

void HTTPDownLoad::NoteProgress(const PartialFile& file) {
  if (TotalLength > 0) Progress = static_cast<float>(file.Size()) / static_cast<float>(TotalLength);
}

http::Request HTTPDownLoad::MakeRequest(std::string method) const {
  return {.url = url, .method = std::move(method), .timeout = std::chrono::milliseconds(timeout)};
}

http::Response HTTPDownLoad::Fetch(http::Client& client, http::Request request) {
  // Under the lock, so that `Close` either prevents the transfer or finds it.
  const auto transfer = _transfer.Use([&](auto& current) {
    if (isStop) throw Failure("stopped");
    return current = client.Start(std::move(request));
  });
  return Successful(transfer->Wait());
}

}  // namespace tamrik
