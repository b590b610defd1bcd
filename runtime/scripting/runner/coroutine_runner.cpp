/*
 * Captures the screen or a camera's view and loads pictures as textures for scripts, mostly in
 * routines that span frames. Both kinds of capture end in FillCapture, which cuts out the
 * rectangle and may save it. LoadImage works out a cache file, then starts LoadLocal if that file
 * exists, or LoadRemote if it does not or a refresh is forced. A download is collected in memory,
 * decoded, written to the cache and passed on. OrLogFailure turns an Error in reading, decoding or
 * starting a request into an empty result.
 */
#include "runtime/scripting/runner/coroutine_runner.h"

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/scope_exit.h"
#include "platform/http/client.h"
#include "platform/render/display.h"
#include "runtime/core/settings.h"

namespace tamrik {
namespace {

namespace fs = std::filesystem;
using engine::Routine;
using render::Texture2D;
using TextureCallback = CoroutineRunner::TextureCallback;

// 67,108,864 bytes, or 64 MiB.
constexpr size_t largestDownload = 64 << 20;

struct PictureClient final : engine::System, http::Client {};

std::shared_ptr<Texture2D> NewCapture(Rect rect) {
  return std::make_shared<Texture2D>(TruncateToInt(rect.width), TruncateToInt(rect.height));
}

void FillCapture(Texture2D& capture, const render::Picture& image, Rect rect,
                 const std::string& savePath) {
  // A rectangle at x 10.7, y 20 pastes the image at -10, -20, so its pixel 10, 20 lands at 0, 0.
  // Widening first keeps the negation from overflowing for the smallest int.
  capture.Paste(image, -int64_t{TruncateToInt(rect.x)}, -int64_t{TruncateToInt(rect.y)});
  if (!savePath.empty()) WriteFile(savePath, capture.EncodeToPNG());
}

Routine CaptureScreen(std::shared_ptr<Texture2D> capture, Rect rect, std::string savePath,
                      TextureCallback callback) {
  co_await engine::WaitForEndOfFrame();
  FillCapture(*capture, render::Display::Get().ReadScreen(), rect, savePath);
  callback(capture);
}

/// Empty if the cache is not to be used.
fs::path CacheFile(const std::string& resName, bool isPublic, const std::string& relativePath) {
  if (!StaysInside(resName))
    throw Error("the resName '{}' leads out of the picture cache", resName);
  // Tested behind a folder name because a leading slash, as in "/icons", would make the text look
  // like an absolute path on its own.
  if (!StaysInside("cache/" + relativePath)) {
    throw Error("the relativePath '{}' leads out of the picture cache", relativePath);
  }
  if (resName.empty()) return {};
  const std::string& cache =
      isPublic ? Settings::CachePublicTextrueResPath : Settings::CachePrivateTextrueResPath;
  if (cache.empty()) throw Error("the picture caches have not been set up");
  // With the private cache "pics", "/icons" and "a.png" give "pics/icons/a.png", while "icons"
  // would give "picsicons/a.png".
  return fs::path(isPublic ? cache : cache + relativePath) / resName;
}

/// Runs `work`; if that fails, logs why as plain information and gives the default result.
template <class Work>
auto OrLogFailure(Work work) -> decltype(work()) {
  try {
    return work();
  } catch (const Error& failure) {
    LogInfo("{}", failure.what());
    return {};
  }
}

std::shared_ptr<Texture2D> Decode(std::string_view bytes) {
  return OrLogFailure([&] { return std::make_shared<Texture2D>(render::DecodePicture(bytes)); });
}

std::optional<std::string> ReadCached(const fs::path& file) {
  return OrLogFailure([&] { return std::optional(ReadFile(file)); });
}

/// `body` must stay until the transfer is done or aborted.
std::shared_ptr<http::Transfer> StartDownload(const std::string& url, std::string& body) {
  http::Request request{.url = url};
  request.onBody = [&body](std::string_view piece) {
    // Checked before the piece is added, so body never grows past the limit.
    if (body.size() + piece.size() > largestDownload)
      throw Error("the picture's file is too large");
    body += piece;
  };
  return OrLogFailure([&] { return engine::GetSystem<PictureClient>().Start(std::move(request)); });
}

Routine LoadLocal(fs::path file, TextureCallback callback) {
  LogInfo("加载本地图片 file:///{}", file.string());
  co_await engine::WaitForNextFrame();
  // An unreadable file ends without a callback; a file that is read but cannot be decoded calls
  // back with null.
  if (const auto bytes = ReadCached(file)) callback(Decode(*bytes));
}

Routine LoadRemote(std::string url, fs::path file, bool createsFolder, TextureCallback callback) {
  LogInfo("加载远程图片 {}", url);
  std::string body;
  const auto transfer = StartDownload(url, body);
  if (!transfer) co_return;
  // Declared after body, so on any way out the transfer is aborted before the string it writes to
  // is destroyed.
  const ScopeExit release = [&] { transfer->Abort(); };
  do co_await engine::WaitForNextFrame();
  while (!transfer->IsDone());

  if (const http::Response& response = transfer->Wait(); !response.Succeeded()) {
    LogInfo("{}", response.Failure());
    co_return;
  }
  const auto texture = Decode(body);
  if (texture && !file.empty()) {
    if (createsFolder) fs::create_directories(file.parent_path());
    WriteFile(file, texture->EncodeToPNG());
  }
  // Null if decoding failed, in which case nothing was cached.
  callback(texture);
}

}  // namespace

void CoroutineRunner::YieldAndCallback(Awaited toYield, Action callback) {
  StartWait(*this, std::move(toYield), std::move(callback));
}

void CoroutineRunner::CaptureScreenByRect(Rect rect, SavePath savePathName,
                                          TextureCallback callback) {
  StartRoutine(
      CaptureScreen(NewCapture(rect), rect, savePathName.value_or(""), std::move(callback)));
}

std::shared_ptr<Texture2D> CoroutineRunner::CaptureScreenByCamera(engine::Camera& camera, Rect rect,
                                                                  SavePath savePathName) {
  const auto capture = NewCapture(rect);
  const auto target = std::make_shared<render::RenderTexture>(capture->Width(), capture->Height());
  render::Display& display = render::Display::Get();
  display.Render(camera, *target);
  FillCapture(*capture, display.Read(*target), rect, savePathName.value_or(""));
  return capture;
}

void CoroutineRunner::LoadImage(std::string url, std::optional<std::string> resName,
                                TextureCallback callback, bool isPublic, std::string relativePath,
                                bool isForceRefresh) {
  const fs::path file = CacheFile(resName.value_or(""), isPublic, relativePath);
  std::error_code unreadable;
  // The error_code overload gives false on trouble instead of throwing, and an empty path is no
  // regular file, so both lead to LoadRemote, which saves nothing under an empty path.
  const bool isCached = !isForceRefresh && fs::is_regular_file(file, unreadable);
  StartRoutine(isCached ? LoadLocal(file, callback) : LoadRemote(url, file, !isPublic, callback));
}

}  // namespace tamrik
