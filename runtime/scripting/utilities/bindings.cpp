/*
 * Registers the script-side helpers with the Lua binding library: script assets, the cipher, a
 * set-once dictionary, GUIDs and a null test for engine objects. Most entries pass straight to a
 * C++ function; the lambdas exist where a script's arguments need adapting, such as a nil path. A
 * `LuaAsset` can also arrive from JSON, and then `ParseLuaAsset` fills it and undoes the Base64,
 * so that `data` holds raw enciphered bytes before `GetDecodeBytes` deciphers it.
 * `ScriptCipherKey` and `LuaSearchingPaths` are static, so a script that changes them changes
 * later look-ups for every caller.
 */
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

// Holds no data; it gives scripts a type name under which to find the test. The parameter is a
// shared pointer, not a reference, so that nil can be passed and answered.
struct VantorEngineObjectExtention {
  static bool IsNull(const std::shared_ptr<Object>& o) { return !IsAlive(o); }
};

/// JSON cannot hold bytes, so enciphered data is written in Base64.
bool ParseLuaAsset(LuaAsset& asset, const Json& json, lua::Loader& loader) {
  loader.ForEachMember(json, [&](const std::string& name, const Json& value) {
    if (name == "encode") {
      asset.encode = loader.ReadBoolean(value);
    } else if (name == "data") {
      // Kept as written for now: "encode" may still follow, and it decides whether this text is
      // Base64.
      asset.data = loader.ReadText(value);
    } else if (name != "type") {
      // A misspelt member fails here instead of leaving a default in force unnoticed. "type" is
      // let through without being read.
      throw Error("a LuaAsset has no such member");
    }
  });
  // Runs only after all members are read, so their order does not matter. A missing "encode"
  // leaves the default true: {"data": "QUJD"} ends with the bytes "ABC", while with "encode" false
  // the text stays "QUJD".
  if (asset.encode && asset.data) asset.data = Base64Utils::DecodeBase64(*asset.data);
  return true;
}

}  // namespace

void DeclareScriptUtilities() {
  Declare<LuaAsset, Object>("LuaAsset")
      .DescribeType(
          "A script, plain or enciphered, and the look-up of such among the host build's built-in "
          "resources.")
      .Constructor<>()
      .Parsed(&ParseLuaAsset)
      .Field("encode", &LuaAsset::encode)
      .Describe(
          "`data` is enciphered (with `ScriptCipherKey`); true by default. In JSON the enciphered "
          "data is written in Base64.")
      .Field("data", &LuaAsset::data)
      .StaticField("ScriptCipherKey", &LuaAsset::ScriptCipherKey)
      .Describe("At first the build setting TAMRIK_SCRIPT_CIPHER_KEY.")
      .StaticField("LuaSearchingPaths", &LuaAsset::LuaSearchingPaths)
      .Describe(
          "Where `Require` looks after its own prefix: \"lua/\" and \"lua/utility/\" by default.")
      .Method("GetDecodeBytes", &LuaAsset::GetDecodeBytes)
      .Describe("The plain script; nil if the data cannot be deciphered.")
      .Static(
          "Require(luapath)",
          [](Text luapath) { return std::tuple(LuaAsset::Require(luapath.value_or("")), luapath); })
      .Describe(
          "The built-in module \"ui.main\" as text, from \"ui/main.lua\" or under each of "
          "`LuaSearchingPaths`, and the path asked for; nil if none is there or it cannot be "
          "deciphered.")
      .Static("Require(luapath, search, retry)",
              [](Text luapath, std::string search, int retry) {
                // A nil path becomes the empty one, for which the loop in `LuaAsset::Require`
                // never runs, so the answer is nil. A negative `retry` is an error even then.
                return LuaAsset::Require(luapath.value_or(""), std::move(search), retry);
              })
      .Defaults("", 0)
      .Describe(
          "Looks under the prefix `search` first, then under the searching paths from the position "
          "`retry` (from 0) on.");

  // Bytes and texts are both strings to a script, so the forms that give a text are the same calls.
  Declare<XXTEA>("Security.XXTEA")
      .Static("Encrypt(data, key)", &XXTEA::Encrypt)
      .Describe(
          "The XXTEA cipher; the key is cut, or filled with zeros, to 16 bytes. Empty data stays "
          "empty.")
      .Static("EncryptToBase64String(data, key)", &XXTEA::EncryptToBase64String)
      .Describe("`Encrypt`, then Base64.")
      .Static("Decrypt(data, key)", &XXTEA::Decrypt)
      .Describe("Nil when the length does not check out: the key is wrong or the data damaged.")
      .Static("DecryptBase64String(data, key)", &XXTEA::DecryptBase64String)
      .Describe("From Base64 text; nil when it does not decipher.")
      .Static("DecryptToString(data, key)", &XXTEA::Decrypt)
      .Describe("The same call as `Decrypt`: bytes and texts are both strings to a script.")
      .Static("DecryptBase64StringToString(data, key)", &XXTEA::DecryptBase64String)
      .Describe("The same call as `DecryptBase64String`.");

  // The value is not looked at: a key set to nil is taken, so `get` answers nil as for a key never
  // set, yet a second `set` throws. A refused `set` leaves the first value in place.
  Declare<DynamicDictionary>("DynamicDictionary")
      .DescribeType("A script's values by text keys, each of which can be set once.")
      .Constructor<>()
      .Method("set(k, v)", &DynamicDictionary::set)
      .Describe("A key that is there already is an error.")
      .Method("get(k)", &DynamicDictionary::get)
      .Describe("Nil for a key never set.");

  Declare<MetaUtils>("MetaUtils")
      .Static("NewGuid(packagePath)", [](const Text&) { return MetaUtils::NewGuid(); })
      .Describe(
          "A random GUID in lower-case hexadecimal digits, in groups of 8, 4, 4, 4 and 12; "
          "`packagePath` is not used.");

  Declare<VantorEngineObjectExtention>("VantorEngineObjectExtention")
      .Static("IsNull(o)", &VantorEngineObjectExtention::IsNull)
      .Describe("True for nil and for an engine object that has been destroyed.");
  // The same function as a method, with the object itself as `o`. Nil has no methods in Lua, so a
  // value that may be nil needs the static form above.
  lua::Extend<Object>()
      .Method("IsNull", &VantorEngineObjectExtention::IsNull)
      .Describe("True once the engine object is destroyed; a reference to it stays safe to hold.");
}

}  // namespace tamrik
