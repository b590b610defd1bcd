// An input is a host's message or, if it begins with '{', the launch arguments inside one.

#include "fuzz/target.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "runtime/core/codecs/base64_utils.h"
#include "runtime/core/settings.h"
#include "runtime/host/native_bridge.h"

namespace tamrik::fuzz {
namespace {

namespace fs = std::filesystem;

// One engine serves all inputs. The members are initialised before the constructor's body, in the
// order declared, so `files` can be built from `folder` and its text is ready for the options. The
// destructor stops the engine before either member is destroyed.
struct Host {
  Host() {
    const TamrikOptions options{.files_dir = files.c_str(),
                                .width = 8,
                                .height = 8,
                                .headless = 1,
                                .user = nullptr,
                                .on_command = nullptr,
                                .on_log = nullptr};
    Require(tamrik_start(&options) == 0, "the engine starts");
    Settings::UseIntegrationMode = false;  // Nothing is fetched, whatever URL comes up.
    NativeBridge::onNativeCall = [](const std::string& event) {
      Require(Json::accept(event), "scripts are given well-formed JSON");
    };
  }
  ~Host() { tamrik_stop(); }

  TemporaryFolder folder;
  fs::path files = folder / "files";
};

}  // namespace

void Run(std::string_view input) {
  // Static, so the engine starts on the first input and keeps running. State that an input leaves
  // behind has to be cleared below.
  static const Host host;
  SetLogSink([](LogLevel, const std::string&) {});

  NativeBridge::Instance().N2U_CallLua(input.starts_with('{') ? "x://engine/getLaunchArgs?_info=" +
                                                                    Base64Utils::EncodeBase64(input)
                                                              : std::string(input));
  Require(tamrik_frame(0.02), "the engine stays loaded");

  // Taking the path out leaves it empty, so the next input is not judged by this one's folder.
  const fs::path cache = std::exchange(Settings::CachePrivateTextrueResPath, "");
  // Empty means that no cache folder was set. Normalising comes first so that dots cannot hide an
  // escape: "vantor/../x" becomes "download/x", whose parent is not "vantor".
  Require(cache.empty() ||
              cache.lexically_normal().parent_path() == host.files / "Quillo/download/vantor",
          "a game's cache folder is one of the download folder's");
  fs::remove_all(host.files);
}

}  // namespace tamrik::fuzz
