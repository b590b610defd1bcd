/*
 * Plays the host's part in its exchange with the engine: it sends messages as URLs whose `_info`
 * is JSON in Base64, and looks at the commands that come back, the text that reaches Lua, the
 * settings and the log. `Send` runs a frame after its message, so that the effects can be checked
 * at once. The tests go from the greeting over refused and accepted launch arguments to the
 * failure screen's buttons and two ways to exit, both of which end with the Lua state gone.
 */
#include <tamrik/tamrik.h>

#include "platform/base/json.h"
#include "platform/engine/screen.h"
#include "runtime/core/codecs/base64_utils.h"
#include "runtime/core/settings.h"
#include "runtime/scripting/kelto_env.h"
#include "tests/game/lua_test.h"

namespace tamrik {
namespace {

using testing::HasSubstr;

std::string Message(const std::string& name, const std::string& json = "{}") {
  return "quilloFenlowVantor://engine/" + name + "?_info=" + Base64Utils::EncodeBase64(json);
}

class NativeBridgeTest : public test::LuaTest {
 protected:
  NativeBridgeTest() {
    Run(R"(
      NativeBridge = TamrikFramework.Platform.NativeBridge
      bridge = NativeBridge.Instance
      NativeBridge.onNativeCall = function(text) heard = text end)");
    // After this frame two commands are already there: the greeting and the request for the launch
    // arguments.
    Frames();
  }

  void Send(const std::string& url) {
    tamrik_send("NativeBridge", "N2U_CallLua", url.c_str());
    Frames();
  }
};

TEST_F(NativeBridgeTest, GreetsTheHostAndPassesMessagesBothWays) {
  Run(R"(
    NativeBridge.U2N_CallNative('any text')
    NativeBridge.U2N_CallNativeVantorWillUnload('sends nothing')
    bridge:CopyText('剪贴 ✂')
    assert(bridge:PasteText() == '剪贴 ✂'))");
  // The first command is spelled out to pin the encoding, in which `{}` is `e30=`, without help
  // from `Message`.
  EXPECT_THAT(commands,
              testing::ElementsAre("quilloFenlowVantor://engine/engineInitSuccess?_info=e30=",
                                   Message("getLaunchArgs"), "any text"));
  Send(Message("xyz", R"({"a":"中"})"));
  EXPECT_EQ(Eval<std::string>("heard"), R"({"event":"engine/xyz","body":"{\"a\":\"中\"}"})");
  tamrik_set_paused(1);
  EXPECT_EQ(Eval<std::string>("heard"), R"({"event":"engine/appGameStop","body":"{}"})");
}

// What takes C strings ends a text at its first zero byte: a script's text reaches it whole, shown,
// or is refused, and never arrives cut short.
TEST_F(NativeBridgeTest, AScriptsZeroBytesAreShownOrRefusedWhereCStringsTakeThem) {
  // Cut at its zero byte, the path given below would name this very file, so its absence
  // afterwards shows that no picture was written there.
  const std::filesystem::path shot = files / "shot.png";
  Run(fmt::format(R"(
    local NI = Yasio.API.YASIO_NI
    local service = NI.yasio_create_service(1, function() end)
    for _, refused in ipairs {{
      function() NativeBridge.U2N_CallNative('cut\0here') end,
      function()
        TamrikFramework.Platform.CoroutineRunner.CaptureScreenByCamera(
            Engine.Camera.main, Engine.Rect(0, 0, 2, 2), '{}\0.txt')
      end,
      function() NI.yasio_set_option(service, NI.YEnums.YOPT_C_REMOTE_HOST, '0;localhost\0.x') end,
      function()
        local config = TamrikFramework.Platform.Sockets.Config()
        config.url = 'ws://localhost\0.x:9'
        TamrikFramework.Platform.KcpSocket(config)
      end,
    }} do fails('cannot hold a zero byte', refused) end
    NI.yasio_destroy_service(service)
    fails("no member 'cut\\0here'", function() bridge['cut\0here'] = 1 end)
    print('printed\0whole')
    TamrikFramework.Platform.TimerManager.Instance:SetFrameTimeOut(1, function()
      error('raised\0whole')
    end))",
                  shot.string()));
  // The timer raises its error in a later frame, outside `Run`, so it has to be looked for among
  // the logged errors.
  Frames(3);
  EXPECT_TRUE(log.Has("printed\\0whole"));
  EXPECT_THAT(TakeErrors(), HasSubstr("raised\\0whole"));
  EXPECT_FALSE(std::filesystem::exists(shot));
  EXPECT_THAT(commands, testing::Not(testing::Contains("cut")));
}

TEST_F(NativeBridgeTest, ABadMessageIsOnlyLogged) {
  const auto launch = [](const std::string& json) { return Message("getLaunchArgs", json); };
  // `name` is put in as raw JSON, so that a row can pass `null` or a quoted text; `url` gets its
  // quotes here.
  const auto server = [&](const std::string& name, const std::string& url) {
    return launch(fmt::format(R"({{"serverConf": {{"gameName": {}, "gameResCatalogUrl": "{}"}}}})",
                              name, url));
  };
  // The rows go wrong further and further in: the URL, the Base64, the shape of the arguments, the
  // values in them, and at last the game name and a catalog URL without the `Android` folder.
  const std::string messages[] = {
      "",
      "x://engine/xyz",
      "x://engine/xyz?a=b",
      "x://engine/xyz?_info=*",
      launch("[]"),
      launch("{}"),
      launch(R"({"msg": "", "code": 0, "data": null})"),
      launch(R"({"isNewJoinGame": false, "baseInfo": {}})"),
      launch(R"({"isNewJoinGame": 1, "baseInfo": {}, "config": {"engine": {"direction": true}}})"),
      launch(R"({"isNewJoinGame": 1, "baseInfo": {"appCodeName": ".."}, "config": {}})"),
      server(R"("../up")", "http://h/Android/c.json"),
      server("null", "http://h/Android/c.json"),
      server(R"("fenlow_demo")", "http://h/c.json"),
  };
  for (const std::string& message : messages) {
    Send(message);
    EXPECT_THAT(TakeErrors(), testing::StartsWith("N2U_CallLua exception ")) << message;
  }
  EXPECT_EQ(Settings::GameName(), "fenlow_demo");
  // These are the two from the start: no message got as far as a launch that reports
  // `hideLoading`.
  EXPECT_EQ(commands.size(), 2u);
  Run("assert(heard == nil)");
}

TEST_F(NativeBridgeTest, ValuesMayComeInsideStrings) {
  // `baseInfo` and `engine` are objects written as texts, the code name is a number and the
  // direction a text. They are taken for what they hold: 77 becomes the name "77", and "2" means
  // portrait.
  Send(Message("getLaunchArgs", R"({"isNewJoinGame": false, "baseInfo": "{\"appCodeName\": 77}",
    "config": {"pkg": {"resourceUrl": ""}, "engine": "{\"direction\": \"2\"}"}})"));
  EXPECT_EQ(Settings::GameName(), "77");
  EXPECT_EQ(engine::Screen::Orientation(), engine::ScreenOrientation::Portrait);
  Until([&] { return commands.back() == Message("hideLoading"); });
  TakeErrors();
}

TEST_F(NativeBridgeTest, EitherLayoutSetsTheOrientationAndKeepsTheUnwrappedArguments) {
  using enum engine::ScreenOrientation;
  const std::string catalog = Server().Url("/g/Android/catalog.json");
  const std::string server =
      R"("serverConf": {"gameName": "g", "gameResCatalogUrl": ")" + catalog + "\"}";
  const std::pair<std::string, engine::ScreenOrientation> rows[] = {
      {"{" + server + R"(, "engineConf": {"_isHorizontal": 1}})", LandscapeLeft},
      {"{" + server + R"(, "engineConf": {"_isHorizontal": "1"}})", LandscapeLeft},
      {"{" + server + R"(, "engineConf": {"_isHorizontal": 2}})", Portrait},
      {R"({"isNewJoinGame": true, "baseInfo": {}, "config": {"engine": {"direction": 1}}})",
       LandscapeLeft},
      {R"({"isNewJoinGame": true, "baseInfo": {}, "config": {"engine": {"direction": 0}}})",
       Portrait},
  };
  for (const auto& [arguments, orientation] : rows) {
    // Starting from the opposite orientation makes a message that changes nothing fail the check.
    engine::Screen::SetOrientation(orientation == Portrait ? LandscapeLeft : Portrait);
    Send(Message("getLaunchArgs", R"({"msg": "", "code": 0, "data": )" + arguments + "}"));
    EXPECT_EQ(engine::Screen::Orientation(), orientation) << arguments;
    // What stood under `data` is kept without its wrapper, in the form that `WriteJson` gives it.
    EXPECT_EQ(Settings::LaunchArgs, WriteJson(ParseJson(arguments)));
    EXPECT_TRUE(log.Has("启用错误码兼容"));
    // There is no such catalog, so each launch ends on the failure screen.
    Until([&] { return !commands.empty() && commands.back() == Message("hideLoading"); });
    // Otherwise the next row's wait would be met at once by this row's `hideLoading`.
    commands.clear();
    TakeErrors();
  }
}

TEST_F(NativeBridgeTest, EachButtonActsOnceAndAnActionStoredMeanwhileIsKept) {
  // The exit button has no action here and does nothing. Of the three clicks on the other button,
  // the first adds 1 and stores `second`, the next adds 2, and the last finds nothing. An action
  // must therefore be forgotten before it is called, or clearing it afterwards would lose the one
  // stored during the call.
  Run(R"(
    local story = ''
    local function second() story = story .. '2' end
    bridge:ShowLoadngFailScene(nil, function()
      story = story .. '1'
      bridge:ShowLoadngFailScene(nil, second)
    end)
    local loading = bridge.loadingUI:GetComponent(TamrikFramework.Platform.Loading)
    loading:OnExitGameButtonClick()
    for _ = 1, 3 do loading:OnResetDownButtonClick() end
    assert(story == '12' and bridge.loadingFailUI.activeSelf)

    -- Without a stored exit action, the exit's callback only forgets the screen's two.
    local function never() story = 'never' end
    bridge:ShowLoadngFailScene(never, never)
    bridge:ExitGameCallback()
    loading:OnExitGameButtonClick()
    loading:OnResetDownButtonClick()
    assert(story == '12'))");
}

TEST_F(NativeBridgeTest, TheDirectExitRestoresTheSettingsAndRetiresTheState) {
  // The level is back at 0 before the script ends, while the state that runs the script is gone
  // only after it. Passing `error` means that a call to it would raise.
  Run(R"(
    TamrikFramework.Platform.Settings.InitEngineSet()
    Engine.QualitySettings.level = 3
    bridge:ExitGame(error)
    assert(Engine.QualitySettings.level == 0))");
  EXPECT_FALSE(Frames());
  EXPECT_EQ(KeltoEnv::GetLuaEnv(), nullptr);
}

TEST_F(NativeBridgeTest, TheExitComponentDestroysObjectsBeforeTheStateAndThenUnloads) {
  Run(R"(
    local object = Engine.SceneObject('game')
    object:AddComponent(TamrikFramework.Game.LuaBehaviour):Initialize{
      OnDestroy = function() print('goodbye') end}
    object:AddComponent(Exit))");
  // The first frame destroys the objects while the state still lives, because `OnDestroy` has to
  // run in it. The state goes within the next three frames, and the engine ends after that.
  Frames();
  EXPECT_TRUE(log.Has("goodbye") && KeltoEnv::GetLuaEnv());
  EXPECT_TRUE(Frames(3));
  EXPECT_EQ(KeltoEnv::GetLuaEnv(), nullptr);
  EXPECT_FALSE(Frames());
}

}  // namespace
}  // namespace tamrik
