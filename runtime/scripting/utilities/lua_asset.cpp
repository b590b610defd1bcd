/*
 * Finds a script among the built-in resources by its module name and deciphers it, trying one
 * prefix after another until a resource yields its text.
 */
#include "runtime/scripting/utilities/lua_asset.h"

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/engine/assets/built_in_resources.h"
#include "runtime/scripting/utilities/xxtea.h"

namespace tamrik {

std::string LuaAsset::ScriptCipherKey = TAMRIK_SCRIPT_CIPHER_KEY;

LuaAsset::Bytes LuaAsset::GetDecodeBytes() const {
  // A plain script is returned as it is, and absent data stays absent without reaching the cipher.
  return encode && data ? XXTEA::Decrypt(*data, ScriptCipherKey) : data;
}

LuaAsset::Bytes LuaAsset::Require(std::string luapath, std::string search, int retry) {
  constexpr std::string_view ending = ".lua";
  if (retry < 0) throw Error("there is no searching path at the position {}", retry);
  // With the default paths, "ui.main", an empty `search` and `retry` 0, this tries "ui/main.lua",
  // "lua/ui/main.lua" and "lua/utility/ui/main.lua". A `retry` of 2 tries `search` alone.
  for (size_t next = retry; !luapath.empty(); search = LuaSearchingPaths[next++]) {
    if (luapath.ends_with(ending)) luapath.resize(luapath.size() - ending.size());
    const std::string path = search + ReplaceAll(luapath, ".", "/").append(ending);
    if (const auto asset = engine::BuiltInResources::Load<LuaAsset>(path)) {
      if (Bytes bytes = asset->GetDecodeBytes()) return bytes;
    }
    // Must come before the loop's step, which would otherwise read past the end of the paths.
    if (next >= LuaSearchingPaths.size()) break;
  }
  return std::nullopt;
}

}  // namespace tamrik
