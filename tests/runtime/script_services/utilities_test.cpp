/*
 * Tests the small services that scripts call directly: the XXTEA cipher, the loading of script
 * assets through a series of prefixes, the string-keyed dictionary, GUIDs and the check for
 * destroyed objects. Most assertions are made in Lua, through the same bindings that game scripts
 * use. The asset test prepares its files in C++ with the cipher that the first test covers.
 */
#include "platform/engine/assets/built_in_resources.h"
#include "runtime/scripting/utilities/xxtea.h"
#include "tests/game/lua_test.h"
#include "tests/support/folder_tree.h"

namespace tamrik {
namespace {

using ScriptUtilities = test::LuaTest;

TEST_F(ScriptUtilities, XxteaMatchesThePublishedVectorAndRefusesWhatItCannotDecipher) {
  // A wrong key, a changed character, bad Base64 and each shortened cipher text give nil, not
  // garbage. XXTEA works on words of four bytes, so the lengths 0 to 9 cover every remainder, with
  // zero bytes among the data. A key is cut after 16 bytes, so the longer one deciphers with its
  // first 16.
  Run(R"(
    local X, key, plain = Security.XXTEA, "1234567890", "Hello World! 你好，中国！"
    local text = "QncB1C0rHQoZ1eRiPM4dsZtRi9pNrp7sqvX76cFXvrrIHXL6"
    assert(X.EncryptToBase64String(plain, key) == text)
    assert(X.DecryptBase64StringToString(text, key) == plain)
    assert(X.DecryptBase64String(text, "1234567891") == nil)
    assert(X.DecryptBase64String("R" .. text:sub(2), key) == nil)
    assert(X.DecryptBase64String("not Base64!", key) == nil)
    local bytes = X.Encrypt(plain, key)
    for length = 1, #bytes - 1 do assert(X.Decrypt(bytes:sub(1, length), key) == nil) end

    for length = 0, 9 do
      local data = ("\0\255z"):rep(3):sub(1, length)
      assert(X.DecryptToString(X.Encrypt(data, "0123456789abcdef cut"), "0123456789abcdef") == data)
    end)");
}

TEST_F(ScriptUtilities, RequireTriesThePrefixesInOrderAndPassesOverWhatItCannotDecipher) {
  // Pastes the script into JSON without escaping, so it must contain no quotes or backslashes.
  const auto plain = [](const std::string& script) {
    return R"({"type": "LuaAsset", "encode": false, "data": ")" + script + "\"}";
  };
  // Leaves out "encode", which is true by default.
  const auto enciphered = [](const std::string& script, const std::string& key) {
    return R"({"type": "LuaAsset", "data": ")" + XXTEA::EncryptToBase64String(script, key) + "\"}";
  };
  engine::BuiltInResources::folder = files / "resources";
  // The files differ in content, so the result tells which was used. The first is enciphered with
  // a different key and has to be passed over. The last lies above the folder, so a nil for it
  // does not come from a missing file.
  test::WriteFiles(files / "resources",
                   {{"ui/main.lua.asset.json", enciphered("bare", "another key")},
                    {"lua/ui/main.lua.asset.json",
                     enciphered("first", Eval<std::string>("LuaAsset.ScriptCipherKey"))},
                    {"lua/utility/ui/main.lua.asset.json", plain("second")},
                    {"../outside.lua.asset.json", plain("outside")}});
  // The name works with or without its ".lua" ending. The key is changed last, because from then
  // on the bare file can be read and wins as the first in order.
  Run(R"(
    local bytes, path = LuaAsset.Require("ui.main.lua")
    assert(bytes == "first" and path == "ui.main.lua")
    assert(LuaAsset.Require("ui.main") == "first")
    assert(LuaAsset.Require("ui.main", "pre/", 1) == "second")
    assert(LuaAsset.Require("ui.main", "pre/", 2) == nil)
    assert(LuaAsset.Require("outside", "../", 2) == nil)
    assert(LuaAsset.Require("") == nil and LuaAsset.Require(nil) == nil)
    LuaAsset.ScriptCipherKey = "another key"
    assert(LuaAsset.Require("ui.main") == "bare")

    local asset = LuaAsset()
    assert(asset.encode and asset:GetDecodeBytes() == nil)
    asset.data, asset.encode = "as stored", false
    assert(asset:GetDecodeBytes() == "as stored"))");
}

TEST_F(ScriptUtilities, DictionariesGuidsAndGoneObjects) {
  // A second set of the same key is an error and keeps the first value, while an unknown key just
  // gives nil. Straight after Destroy the object is not yet null.
  Run(R"(
    local map, value = DynamicDictionary(), {}
    map:set("a", value)
    fails("already", map.set, map, "a", 2)
    fails("string expected", map.get, map, nil)
    assert(map:get("a") == value and map:get("b") == nil)

    local guid = MetaUtils.NewGuid()
    assert(guid:gsub("[0-9a-f]", "x") == "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx")
    assert(guid ~= MetaUtils.NewGuid("unused"))

    object = Engine.SceneObject()
    transform = object.transform
    Engine.Destroy(object)
    assert(not object:IsNull() and VantorEngineObjectExtention.IsNull(nil)))");
  Frames();
  // The transform goes together with its object.
  Run("assert(object:IsNull() and transform:IsNull())");
}

}  // namespace
}  // namespace tamrik
