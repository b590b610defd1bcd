#pragma once

#include <optional>
#include <vector>

#include "platform/base/object.h"

namespace tamrik {

/// A script, plain or enciphered, and the look-up of such among the built-in resources.
class LuaAsset final : public Object {
 public:
  using Bytes = std::optional<std::string>;

  /// At first the build setting TAMRIK_SCRIPT_CIPHER_KEY.
  static std::string ScriptCipherKey;
  static inline std::vector<std::string> LuaSearchingPaths = {"lua/", "lua/utility/"};

  bool encode = true;  ///< `data` is enciphered.
  Bytes data;

  /// Nothing if the data cannot be deciphered.
  Bytes GetDecodeBytes() const;

  /// Looks for a module ("ui.main") under the prefix `search`, then under the searching paths from
  /// the position `retry` on. One that cannot be deciphered counts as not there.
  static Bytes Require(std::string luapath, std::string search = "", int retry = 0);
};

}  // namespace tamrik
