#pragma once

#include <filesystem>

#include "platform/lua/type.h"

namespace tamrik::engine {

/// Configuration assets that ship with the host's build rather than with a game. The resource "a/b"
/// is the file "a/b.asset.json" of the folder.
class BuiltInResources {
 public:
  /// At first the build setting TAMRIK_RESOURCES.
  static std::filesystem::path folder;

  /// Null if there is no such resource, or it is not a `T`. Fails for a damaged file.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(LoadAny(path));
  }

 private:
  static std::shared_ptr<Object> LoadAny(std::string_view path);
};

}  // namespace tamrik::engine
