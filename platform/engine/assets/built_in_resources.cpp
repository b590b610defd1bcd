/*
 * Maps a resource name to a file below one folder and imports it with a source that refuses
 * further loads, so a built-in resource has to be self-contained.
 */
#include "platform/engine/assets/built_in_resources.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/engine/assets/import.h"

namespace tamrik::engine {
namespace {

class NoOtherAssets final : public AssetSource {
  std::shared_ptr<Object> Load(const std::string& path, const lua::Type&) override {
    throw Error("a built-in resource cannot refer to {}", path);
  }
};

}  // namespace

std::filesystem::path BuiltInResources::folder = TAMRIK_RESOURCES;

std::shared_ptr<Object> BuiltInResources::LoadAny(std::string_view path) {
  const std::string file = std::string(path) + ".asset.json";
  std::error_code unreadable;
  // With the error code, a failed file check counts as a missing resource instead of throwing.
  if (!StaysInside(file) || !is_regular_file(folder / file, unreadable)) return nullptr;
  NoOtherAssets source;
  // Asking for a plain Object lets the type check pass; the cast in `Load<T>` then turns a
  // mismatch into null.
  return Import({file, ReadFile(folder / file), lua::TypeOf<Object>(), source});
}

}  // namespace tamrik::engine
