#include "runtime/scripting/utilities/bindings.h"

#include "platform/lua/declare.h"
#include "runtime/core/codecs/base64_utils.h"
#include "runtime/scripting/utilities/dynamic_dictionary.h"
#include "runtime/scripting/utilities/lua_asset.h"
#include "runtime/scripting/utilities/meta_utils.h"
#include "runtime/scripting/utilities/xxtea.h"

namespace tamrik {
namespace {

using lua::Declare;
using Text = std::optional<std::string>;

struct VantorEngineObjectExtention {
  static bool IsNull(const std::shared_ptr<Object>& o) { return !IsAlive(o); }
};

/// JSON cannot hold bytes, so enciphered data is written in Base64.
bool ParseLuaAsset(LuaAsset& asset, const Json& json, lua::Loader& loader) {
  loader.ForEachMember(json, [&](const std::string& name, const Json& value) {
    if (name == "encode") {
      asset.encode = loader.ReadBoolean(value);
    } else if (name == "data") {
      asset.data = loader.ReadText(value);
    } else if (name != "type") {
      throw Error("a LuaAsset has no such member");
    }
  });
  if (asset.encode && asset.data) asset.data = Base64Utils::DecodeBase64(*asset.data);
  return true;
}

}  // namespace

void DeclareScriptUtilities() {
  Declare<LuaAsset, Object>("LuaAsset")
      .Constructor<>()
      .Parsed(&ParseLuaAsset)
      .Field("encode", &LuaAsset::encode)
      .Field("data", &LuaAsset::data)
      .StaticField("ScriptCipherKey", &LuaAsset::ScriptCipherKey)
      .StaticField("LuaSearchingPaths", &LuaAsset::LuaSearchingPaths)
      .Method("GetDecodeBytes", &LuaAsset::GetDecodeBytes)
      .Static(
          "Require(luapath)",
          [](Text luapath) { return std::tuple(LuaAsset::Require(luapath.value_or("")), luapath); })
      .Static("Require(luapath, search, retry)",
              [](Text luapath, std::string search, int retry) {
                return LuaAsset::Require(luapath.value_or(""), std::move(search), retry);
              })
      .Defaults("", 0);

  // Bytes and texts are both strings to a script, so the forms that give a text are the same calls.
  Declare<XXTEA>("Security.XXTEA")
      .Static("Encrypt(data, key)", &XXTEA::Encrypt)
      .Static("EncryptToBase64String(data, key)", &XXTEA::EncryptToBase64String)
      .Static("Decrypt(data, key)", &XXTEA::Decrypt)
      .Static("DecryptBase64String(data, key)", &XXTEA::DecryptBase64String)
      .Static("DecryptToString(data, key)", &XXTEA::Decrypt)
      .Static("DecryptBase64StringToString(data, key)", &XXTEA::DecryptBase64String);

  Declare<DynamicDictionary>("DynamicDictionary")
      .Constructor<>()
      .Method("set(k, v)", &DynamicDictionary::set)
      .Method("get(k)", &DynamicDictionary::get);

  Declare<MetaUtils>("MetaUtils").Static("NewGuid(packagePath)", [](const Text&) {
    return MetaUtils::NewGuid();
  });

  Declare<VantorEngineObjectExtention>("VantorEngineObjectExtention")
      .Static("IsNull(o)", &VantorEngineObjectExtention::IsNull);
  lua::Extend<Object>().Method("IsNull", &VantorEngineObjectExtention::IsNull);
}

}  // namespace tamrik
