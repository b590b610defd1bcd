#include "tests/game/lua_test.h"

namespace tamrik {
namespace {

class TextsTest : public test::LuaTest {
 protected:
  TextsTest() { Run("setmetatable(_G, {__index = TamrikFramework.Platform})"); }
};

TEST_F(TextsTest, PathsFollowTheGameName) {
  Run(R"(
    local config = GameConfig()
    config.GameName = 'abc'
    Settings.SetGameConfig(nil)
    Settings.LaunchArgs = '{}'
    Settings.SetGameConfig(config)
    assert(Settings.AssetsPackagePath == 'Assets/Game/abc/' and Settings.DebugServerEnvType == 1)
    assert(Settings.LaunchArgs == '{}' and Settings.LuaScriptsFolder == 'Lua;Components')
    Settings.AssetsPackagePath = 'Assets/Game/other/'
    assert(Settings.GameName == 'abc')
    Settings.AssetsPackagePath = 'Assets/Game/abc/'
    assert(PathUtils.ConvertPackagePath2AssetPath('x') == 'Assets/Game/abc/x')
    assert(PathUtils.ConvertAssetPath2PackagePath('Assets/Game/abc/x') == 'x')
    assert(PathUtils.ConvertAssetPath2PackagePath('Assets/Game/b/x') == 'Assets/Game/b/x')
    assert(PathUtils.ConvertComponentScriptPath('comp:c:m', 'Lua') == 'Assets/Game/c/Lua/m')
    assert(PathUtils.GetCatalogComponentName('a$b$c$d') == 'c')
    for _, name in ipairs{'', '.', '..', 'a/b', 'a\\b'} do
      assert(not pcall(PathUtils.GetMobileWritablePath, name), name)
    end)");
  EXPECT_EQ(Eval<std::string>("PathUtils.GetMobileWritablePath('abc')"),
            files / "files/Quillo/download/vantor/abc");
}

TEST_F(TextsTest, TheEngineSnapshotBringsBackGravityAndLetsEveryLayerCollide) {
  Run(R"(
    local Physics, Physics2D = Engine.Physics, Engine.Physics2D
    local original = EngineConfig()
    original:Init()
    Physics.gravity, Physics2D.gravity = Engine.Vector3(0, -2, 0), Engine.Vector2(0, -3)
    Physics.IgnoreLayerCollision(1, 2, true)
    Settings.InitEngineSet()

    Physics.gravity, Physics2D.gravity = Engine.Vector3(1, 1, 1), Engine.Vector2(1, 1)
    Physics.IgnoreLayerCollision(5, 6, true)
    Physics2D.IgnoreLayerCollision(3, 4, true)
    Engine.QualitySettings.level = 3
    Settings.RestoreEngineSet()
    assert(Physics.gravity == Engine.Vector3(0, -2, 0) and Physics2D.gravity == Engine.Vector2(0, -3))
    assert(Engine.QualitySettings.level == Settings.initEngineConfig.qualityLevel)
    for _, pair in ipairs {{Physics, 1, 2}, {Physics, 5, 6}, {Physics2D, 3, 4}} do
      assert(not pair[1].GetIgnoreLayerCollision(pair[2], pair[3]))
    end
    original:Restore())");
}

TEST_F(TextsTest, TheEngineSnapshotRecordsReachScriptsAsCopies) {
  Run(R"(
    local Physics, Physics2D = Engine.Physics, Engine.Physics2D
    local original = EngineConfig()
    original:Init()
    Physics.defaultSolverIterations, Physics2D.velocityIterations = 6, 8
    Settings.InitEngineSet()

    local engine = Settings.initEngineConfig
    local space, plane = engine.physicConfig, engine.physic2DConfig
    space.defaultSolverIterations, plane.velocityIterations = 5, 9
    plane.gravity = Engine.Vector2(0, 1)
    Physics.defaultSolverIterations, Physics2D.velocityIterations = 1, 1
    engine.physicConfig:Init()
    Settings.RestoreEngineSet()
    assert(Physics.defaultSolverIterations == 6 and Physics2D.velocityIterations == 8)
    assert(Physics2D.gravity == original.physic2DConfig.gravity)

    -- Given back, a copy is what the snapshot holds.
    engine.physicConfig = space
    Settings.RestoreEngineSet()
    assert(Physics.defaultSolverIterations == 5 and space.defaultSolverIterations == 5)
    original:Restore())");
}

TEST_F(TextsTest, HostUrlsAreParsed) {
  Run(R"(
    local url = PathUtils.ParseUrl('x://a/b?K=1&k=2&_info=e30=')
    assert(url:Get('k') == '1,2' and url:Get('event') == 'a/b' and url:Get('_INFO') == 'e30=')
    assert(PathUtils.ParseUrl('x://name@ev/sub?a=b'):Get('event') == 'ev/sub')
    assert(not PathUtils.ParseUrl('x://a/b?') and not PathUtils.ParseUrl('?a=b'))
    assert(not PathUtils.ParseUrl(nil)))");
}

TEST_F(TextsTest, Base64AndCompressionRoundTripAndRefuseDamage) {
  Run(R"(
    assert(Base64Utils.EncodeBase64('{}') == 'e30=' and Base64Utils.DecodeBase64('e30=') == '{}')
    assert(Base64Utils.EncodeBase64(TextEncoding.UTF16LittleEndian, 'a中') == 'YQAtTg==')
    assert(not pcall(Base64Utils.DecodeBase64, 'e3*='))

    local data = '0123456789'
    local packed = ZipUtils.CompressBytes(data)
    assert(packed == Base64Utils.CompressBytes(data) .. '\10\0\0\0')
    assert(ZipUtils.DecompressBytes(packed) == data and Base64Utils.DecompressBytes(packed) == data)
    assert(not pcall(ZipUtils.DecompressBytes, packed:sub(1, 6)))

    local from, to = io.tmpfile(), io.tmpfile()
    from:write(data:rep(1000)):seek('set')
    Base64Utils.CopyTo(from, to)
    to:seek('set')
    assert(to:read('a') == data:rep(1000)))");
}

TEST_F(TextsTest, AesMatchesAnIndependentResult) {
  Run(R"(
    local key = '0123456789abcdef'
    assert(AesUtils.AesEncrypt('hello', key) == 'Z0x+8454yr2c7JwSWCOmOQ==')
    assert(AesUtils.AesDecrypt(AesUtils.AesEncrypt('你好', key:rep(2)), key:rep(2)) == '你好')
    assert(AesUtils.AesEncrypt('', key) == nil and not pcall(AesUtils.AesEncrypt, 'a', key:sub(2))))");
}

}  // namespace
}  // namespace tamrik
