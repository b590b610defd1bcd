/*
 * Makes the runtime's core types reachable from Lua, under names that begin with
 * "TamrikFramework.Platform.", and attaches the help text that goes with them. `DeclareCoreTypes`
 * runs one function per group of types, and each of these builds its declarations as a chain of
 * calls, in which `Describe` belongs to the member just before it. Entries mostly bind straight to
 * C++ members; small adapters stand in where Lua values need converting first, such as streams and
 * format arguments. The quoted names are what scripts write, so changing one, even an oddly spelt
 * one, breaks the scripts that use it.
 */
#include "runtime/core/bindings.h"

#include "runtime/core/codecs/aes_utils.h"
#include "runtime/core/codecs/base64_utils.h"
#include "runtime/core/codecs/zip_utils.h"
#include "runtime/core/declare_service.h"
#include "runtime/core/diagnostics/debugger.h"
#include "runtime/core/diagnostics/profiler_counter.h"
#include "runtime/core/diagnostics/test.h"
#include "runtime/core/path_utils.h"
#include "runtime/core/settings.h"
#include "runtime/core/timers/timer.h"
#include "runtime/core/timers/timer_manager.h"

namespace tamrik {
namespace {

using lua::Declare;

// Fields are bound by address, so a script and the C++ code read and write the same variable. The
// names with an underscore are second entries for an address already bound: after a write to
// `_gameType`, `GameType` reads the same value. `GameName` is a property instead, because its
// setter has a second setting to update; binding it as a plain field would leave
// `AssetsPackagePath` on the previous game.
void DeclareSettings() {
  Declare<Settings>("TamrikFramework.Platform.Settings")
      .DescribeType(
          "The runtime's settings, one set for the process: nothing resets them, so the next game "
          "finds what the last one left.")
      .StaticField("LuaScriptsFolder", &Settings::LuaScriptsFolder)
      .Describe(
          "The folders, separated by \";\", in which `require` looks for a game's modules; "
          "\"Lua;Components\" by default.")
      .StaticProperty("GameName", &Settings::GameName, &Settings::SetGameName)
      .Describe("The running game's folder name; setting it sets `AssetsPackagePath` too.")
      .StaticField("LuaGameEntry", &Settings::LuaGameEntry)
      .Describe("The module that a launch runs first: \"GameMain\".")
      .StaticField("UseIntegrationMode", &Settings::UseIntegrationMode)
      .Describe("The launch loads the game's catalog only while this is true.")
      .StaticField("GameResCatalogUrl", &Settings::GameResCatalogUrl)
      .Describe("The URL of the catalog this game came from, as the launch arguments gave it.")
      .StaticField("GameResUrl", &Settings::GameResUrl)
      .Describe(
          "The content base URL: what stands before the platform's folder in `GameResCatalogUrl`.")
      .StaticField("LaunchArgs", &Settings::LaunchArgs)
      .Describe("The launch arguments, as compact JSON text.")
      .StaticField("AssetsPackagePath", &Settings::AssetsPackagePath)
      .Describe("What the running game's asset paths begin with: \"Assets/Game/NAME/\".")
      .StaticField("CachePublicTextrueResPath", &Settings::CachePublicTextrueResPath)
      .Describe(
          "The folder of the pictures that games share, which `CoroutineRunner:LoadImage` caches; "
          "set by `AssetMgr.ConfigMobileWritablePath`.")
      .StaticField("CachePrivateTextrueResPath", &Settings::CachePrivateTextrueResPath)
      .Describe("The folder of the running game's own pictures: its download folder.")
      .StaticField("IsConnectDebugServer", &Settings::IsConnectDebugServer)
      .Describe(
          "For the game's scripts alone, as are `DebugServerEnvType`, `LocalServerHost` and "
          "`GameType`; the runtime never reads them.")
      .StaticField("_IsConnectDebugServer", &Settings::IsConnectDebugServer)
      .Describe("The same setting as `IsConnectDebugServer`.")
      .StaticField("DebugServerEnvType", &Settings::DebugServerEnvType)
      .StaticField("_DebugServerEnvType", &Settings::DebugServerEnvType)
      .Describe("The same setting as `DebugServerEnvType`.")
      .StaticField("LocalServerHost", &Settings::LocalServerHost)
      .StaticField("_localServerHost", &Settings::LocalServerHost)
      .Describe("The same setting as `LocalServerHost`.")
      .StaticField("GameType", &Settings::GameType)
      .StaticField("_gameType", &Settings::GameType)
      .Describe("The same setting as `GameType`.")
      .StaticField("initEngineConfig", &Settings::initEngineConfig)
      .Describe("The engine settings noted at the launch, which the direct exit puts back.")
      .Static("SetGameConfig(config)", &Settings::SetGameConfig)
      .Describe("Copies a `GameConfig` asset's values into these settings; nil does nothing.")
      .Static("InitEngineSet", &Settings::InitEngineSet)
      .Describe(
          "Notes the physics settings and the quality level as they are now, in "
          "`initEngineConfig`.")
      .Static("RestoreEngineSet", &Settings::RestoreEngineSet)
      .Describe(
          "Puts back what `InitEngineSet` noted; every layer then collides with every layer "
          "again.");

  // Here the entries belong to an object, where those of `Settings` are static. Changing a field
  // of a `GameConfig` therefore alters no setting until `SetGameConfig` copies the values across,
  // and later changes need another call.
  Declare<GameConfig, Object>("TamrikFramework.Platform.GameConfig")
      .DescribeType(
          "A configuration asset of the settings that a game ships with; `Settings.SetGameConfig` "
          "applies it.")
      .Constructor<>()
      .Field("GameName", &GameConfig::GameName)
      .Field("UseIntegrationMode", &GameConfig::UseIntegrationMode)
      .Field("IsConnectDebugServer", &GameConfig::IsConnectDebugServer)
      .Field("LocalServerHost", &GameConfig::LocalServerHost)
      .Field("GameType", &GameConfig::GameType)
      .Field("DebugServerEnvType", &GameConfig::DebugServerEnvType)
      .Field("uidDevList", &GameConfig::uidDevList)
      .Describe("For the game's scripts alone, as is `uidTestList`; `SetGameConfig` takes neither.")
      .Field("uidTestList", &GameConfig::uidTestList);
}

/// Gives a settings record its capture and write-back.
template <class T>
lua::Declaration<T> Recording(lua::Declaration<T> declaration) {
  // The word `template` is required because the declaration's type depends on `T`; without it the
  // `<` would be read as "less than". `T` must have both `Init` and `Restore`, or this does not
  // compile. The declaration is handed back so that the caller can go on chaining descriptions and
  // fields.
  return declaration.template Constructor<>()
      .Method("Init", &T::Init)
      .Method("Restore", &T::Restore);
}

// `EngineConfig` is the whole record and the value types after it are its parts; all of them get
// their constructor, `Init` and `Restore` from `Recording`. Call `Init` before `Restore`, since a
// record that has captured nothing holds zeros. Because the parts are read as copies,
// `config.physic2DConfig.gravity = g` changes a copy that is then dropped: keep the copy in a
// local, change its `gravity`, and assign it back to `config.physic2DConfig`.
void DeclareEngineConfig() {
  const std::string prefix = "TamrikFramework.Platform.";
  Recording(Declare<EngineConfig>(prefix + "EngineConfig"))
      .DescribeType(
          "The engine's global settings as a launch found them, so that one game's changes reach "
          "neither the host nor the next game: `Init` captures the physics records and the quality "
          "level, `Restore` puts them back; neither touches `audioConfig`.")
      .Transient("physicConfig", &EngineConfig::physicConfig)
      .Describe(
          "What `Init` captured of `Engine.Physics`. Reading it gives a copy: write a changed one "
          "back for `Restore` to use.")
      .Transient("physic2DConfig", &EngineConfig::physic2DConfig)
      .Describe("The same for `Engine.Physics2D`.")
      .Transient("audioConfig", &EngineConfig::audioConfig)
      .Transient("qualityLevel", &EngineConfig::qualityLevel)
      .Describe("`Engine.QualitySettings.level` as captured.");

  // Value records: a script that reads one from its `EngineConfig` holds a copy of its own.
  Recording(lua::DeclareValue<PhysicConfig>(prefix + "PhysicConfig"))
      .DescribeType(
          "The settings of `Engine.Physics`, all zero until `Init` captures them. `Restore` puts "
          "them back, and lets every layer collide with every layer, since the layer matrix is not "
          "captured.")
      .Transient("defaultSolverVelocityIterations", &PhysicConfig::defaultSolverVelocityIterations)
      .Transient("defaultSolverIterations", &PhysicConfig::defaultSolverIterations);

  Recording(lua::DeclareValue<Physic2DConfig>(prefix + "Physic2DConfig"))
      .DescribeType("The same for `Engine.Physics2D`.")
      .Transient("velocityIterations", &Physic2DConfig::velocityIterations)
      .Transient("positionIterations", &Physic2DConfig::positionIterations)
      .Transient("gravity", &Physic2DConfig::gravity)
      .Transient("maxRotationSpeed", &Physic2DConfig::maxRotationSpeed)
      .Transient("autoSimulation", &Physic2DConfig::autoSimulation)
      .Transient("velocityThreshold", &Physic2DConfig::velocityThreshold)
      .Transient("maxTranslationSpeed", &Physic2DConfig::maxTranslationSpeed)
      .Transient("callbacksOnDisable", &Physic2DConfig::callbacksOnDisable);

  // No fields are declared, as there is no captured value to show. The type still goes through
  // `Recording`, so a script can call `Init` and `Restore` on it as on the other records, but it
  // must do so itself: those of `EngineConfig` pass it by.
  Recording(lua::DeclareValue<AudioConfig>(prefix + "AudioConfig"))
      .DescribeType(
          "Records nothing: its `Init` restarts the sound output as it is configured now, and its "
          "`Restore` does nothing.");
}

// Two kinds of timer with different clocks and opposite argument orders. At a `timeScale` of 0.5,
// `SetTimeOut(1000, f)` of the manager calls `f` after about two real seconds, while
// `SetTimeout(f, 1000)` of a `Timer` is due after one. `IAnimatable` comes first because the
// manager's declaration names it as its base.
void DeclareTimers() {
  Declare<IAnimatable>("TamrikFramework.Platform.IAnimatable")
      .Method("AdvanceTime", &IAnimatable::AdvanceTime)
      .Describe("One pass, which the timer service gives everything in `timerList` once a frame.");

  // The forms without values, which a script's closures make needless.
  using T = TimerManager;
  using Create = T::Result<> (T::*)(int, Handler<>);
  // `Method<Create>` picks, from the overloads of each name, the one that takes only a delay and a
  // callback; the bare member name would be ambiguous. The callback doubles as the handle, so two
  // timers made with the same `f` need two calls of `clearTimer(f)`, and the older one goes first.
  // As an example of catching up, `SetInterval(100, f)` followed by a single frame of 350 ms calls
  // `f` three times, for 100, 200 and 300.
  DeclareService<T, IAnimatable>("TamrikFramework.Platform.TimerManager")
      .StaticField("timerList", &T::timerList)
      .Describe("Everything that the timer service advances once a frame, itself included.")
      .Property("currentTime", &T::currentTime)
      .Describe("The timers' clock: milliseconds of game time (`Engine.Time.time`).")
      .Method<Create>("SetTimeOut(delay, callback)", &T::SetTimeOut)
      .Describe(
          "Calls `callback()` once, `delay` milliseconds of game time from now (so it follows "
          "`timeScale` and stands still while paused), in the first frame's update at or after "
          "that. Gives the callback, the handle for `clearTimer`; a delay of 0 or less calls it at "
          "once and gives -1. The wall-clock kind is `Timer`.")
      .Method<Create>("SetInterval(delay, callback)", &T::SetInterval)
      .Describe(
          "Calls `callback()` every `delay` milliseconds of game time until "
          "`clearTimer(callback)`; a frame that spans several periods calls it once for each. "
          "Gives the callback, or -1 after calling it once for a delay of 0 or less.")
      .Method<Create>("SetFrameTimeOut(delay, callback)", &T::SetFrameTimeOut)
      .Describe("As `SetTimeOut`, counting `delay` frames instead of milliseconds.")
      .Method<Create>("SetFrameInterval(delay, callback)", &T::SetFrameInterval)
      .Describe("As `SetInterval`, every `delay` frames; 1 calls it in every frame.")
      .Method("clearTimer(callback)",
              [](T& self, Handler<> callback) { self.clearTimer(callback); })
      .Describe("Stops the earliest timer made with this function; others made with it go on.")
      .Method("clearAllTimer", &T::clearAllTimer)
      .Describe("Stops every timer of the service.")
      .Method("GetTimeStamp", &T::GetTimeStamp)
      .Describe("The wall clock, in milliseconds since 1970, as a number.");

  // One object holds one schedule: `SetTimer(f, 100)` and then `SetTimeout(g, 50)` leaves just
  // `g`. `GetTimeStamp` gives a text here but a number in `TimerManager`; in Lua the two are never
  // equal, and comparing them with `<` is an error, so convert one first.
  Declare<Timer>("TamrikFramework.Platform.Timer")
      .DescribeType(
          "A wall-clock timer with a thread of its own: it keeps running while the game is paused, "
          "and even after it has ended, until `Stop` or `Dispose`. A Lua action runs on the main "
          "thread in the first frame after it is due. For game time, use `TimerManager`.")
      .Constructor<>()
      .Method("SetTimer(onTimedEvent, interval)", &Timer::SetTimer)
      .Describe(
          "Every `interval` milliseconds by the machine's clock (0 counts as 1), replacing what "
          "was set before. Note that the function comes first.")
      .Method("SetTimeout(onTimedEvent, interval)", &Timer::SetTimeout)
      .Describe(
          "Once, `interval` milliseconds by the machine's clock from now, replacing what was set "
          "before.")
      .Method("Stop", &Timer::Stop)
      .Describe("A firing under way still finishes; the timer can be set again.")
      .Method("Dispose", &Timer::Dispose)
      .Describe("Ends the timer for good and waits for its thread.")
      .Method("GetTimeStamp", &Timer::GetTimeStamp)
      .Describe("The wall clock, in whole milliseconds since 1970, as a text.");
}

// The conversions depend on the running game, so set `GameName` before using them. With the game
// "demo", "Lua/a" becomes "Assets/Game/demo/Lua/a" and back again. `P2A("Lua/a", "shop")` gives
// "Assets/Game/shop/Lua/a", which `ConvertAssetPath2PackagePath` then returns unchanged, so it
// does not undo `P2A` for another component. For catalogs, `GetCatalogUrlPrefix` turns
// "host/a/b/c.json" into "host/a/", and `GetCatalogComponentName` finds "shop" in "x$shop$y".
void DeclarePaths() {
  Declare<PathUtils>("TamrikFramework.Platform.PathUtils")
      .DescribeType(
          "The rules by which content is named. An asset path is the content system's id of an "
          "asset, \"Assets/Game/demo/Lua/GameMain.lua.bytes\"; its package path lacks the running "
          "game's prefix, \"Lua/GameMain.lua.bytes\".")
      .Static("ConvertPackagePath2AssetPath(packagePath)", &PathUtils::ConvertPackagePath2AssetPath)
      .Describe("Adds the running game's prefix.")
      .Static("ConvertAssetPath2PackagePath(assetPath)", &PathUtils::ConvertAssetPath2PackagePath)
      .Describe(
          "Takes off the running game's prefix; the path of another game or component stays as it "
          "is.")
      .Static("P2A(packagePath, component)", &PathUtils::P2A)
      .Describe(
          "The asset path of a package path in another game or component: "
          "\"Assets/Game/COMPONENT/PATH\".")
      .Static("ConvertComponentScriptPath(filepath, luaScriptsFolder)",
              &PathUtils::ConvertComponentScriptPath)
      .Describe(
          "\"comp:c:m\" with the folder \"Lua\" is \"Assets/Game/c/Lua/m\"; a name without two "
          "\":\" is an error.")
      .Static("GetCatalogUrlPrefix(url)", &PathUtils::GetCatalogUrlPrefix)
      .Describe("The URL without its last two path segments, up to and with the \"/\" before them.")
      .Static("GetCatalogComponentName(url)", &PathUtils::GetCatalogComponentName)
      .Describe("The text between the last two \"$\" of a bundle id.")
      .Static("GetMobileWritablePath(gameName)", &PathUtils::GetMobileWritablePath)
      .Describe(
          "The game's own download folder, under the application's files folder; a name that could "
          "not be one folder's is an error.")
      .Static("ParseUrl(url)", &PathUtils::ParseUrl)
      .Describe(
          "The query's pairs, and \"event\": what follows \"://\" or \"@\" before the query. Nil "
          "for an empty URL or one that ends where its query should begin.");

  Declare<ParsedUrl>("TamrikFramework.Platform.ParsedUrl")
      .Property("Count", &ParsedUrl::Count)
      .Describe("How many different keys, \"event\" among them when the URL has one.")
      .Property("AllKeys", &ParsedUrl::AllKeys)
      .Describe("In lower case, in the order they first came.")
      .Method("Get(key)", &ParsedUrl::Get)
      .Describe(
          "Whatever the case of `key`; the values of a key that came several times are joined by "
          "\",\"; nil if it is absent.")
      .Method("Add(key, value)", &ParsedUrl::Add)
      .Describe("Appends to a key that is there already, after a \",\".");
}

/// A script's stream is whatever has `read` or `write` as Lua's files do.
void CopyStream(const lua::Value& src, const lua::Value& dest) {
  // Both functions are looked up before anything is copied, so a missing one fails with no block
  // read or written. They are plain functions, which is why the calls below pass `src` and `dest`
  // as the first argument, as Lua's colon syntax would.
  const lua::Function read = src.GetFunction("read");
  const lua::Function write = dest.GetFunction("write");
  if (!read || !write) throw Error("CopyTo needs a stream with 'read' and one with 'write'");
  // Lua's files report a failure as nil and a message.
  const auto check = [](const auto& results) {
    // Nil alone is how a Lua file reports its end, so it passes through; nil together with a
    // message is a failure and throws. Testing the value alone would turn every normal end of file
    // into an error.
    const auto& [value, problem] = results;
    if (!value && problem) throw Error("CopyTo failed: {}", problem.ToText());
    return value;
  };
  using Results = std::tuple<lua::Value, lua::Value>;
  Base64Utils::CopyTo(
      [&](size_t count) {
        const lua::Value block = check(read.Invoke<Results>(src, count));
        // The nil at the end of the source becomes an empty string, which is what stops the loop
        // in `Base64Utils::CopyTo`. A `read` that returns "" before the end stops the copy in the
        // same way.
        return block ? block.As<std::string>() : "";
      },
      [&](std::string_view block) { check(write.Invoke<Results>(dest, block)); });
}

void DeclareCodecs() {
  using enum TextEncoding;
  lua::DeclareEnum<TextEncoding>("TamrikFramework.Platform.TextEncoding",
                                 {{"UTF8", UTF8},
                                  {"ASCII", ASCII},
                                  {"Latin1", Latin1},
                                  {"UTF16LittleEndian", UTF16LittleEndian},
                                  {"UTF16BigEndian", UTF16BigEndian}});

  using Plain = std::string (*)(std::string_view);
  using Encoded = std::string (*)(TextEncoding, std::string_view);
  // The codec names are overloaded, so `Plain` and `Encoded` say which overload each entry means,
  // and both stay callable under one Lua name. The encoding changes the bytes that get encoded:
  // "é" alone gives "w6k=", from its two UTF-8 bytes, but with `Latin1` it gives "6Q==", from the
  // single byte E9. Decode with the same encoding to get the text back.
  Declare<Base64Utils>("TamrikFramework.Platform.Base64Utils")
      .Static<Plain>("EncodeBase64(source)", &Base64Utils::EncodeBase64)
      .Describe("Standard alphabet, \"=\" fill, no line breaks.")
      .Static<Encoded>("EncodeBase64(encode, source)", &Base64Utils::EncodeBase64)
      .Describe(
          "Encodes the UTF-8 text in that `TextEncoding` first; a character that it lacks becomes "
          "\"?\".")
      .Static<Plain>("DecodeBase64(result)", &Base64Utils::DecodeBase64)
      .Describe("Skips white space; anything else that is not Base64 is an error.")
      .Static<Encoded>("DecodeBase64(encode, result)", &Base64Utils::DecodeBase64)
      .Describe(
          "Then reads the bytes as that `TextEncoding`, giving UTF-8; bytes that spell no "
          "character become U+FFFD.")
      .Static("CopyTo(src, dest)", &CopyStream)
      .Describe(
          "Copies what `src:read(4096)` gives into `dest:write(block)` until it gives nothing; "
          "Lua's own files will do. A nil and a message from either is an error.")
      .Static("CompressBytes(data)", &Base64Utils::CompressBytes)
      .Describe("A plain zlib stream. `ZipUtils.CompressBytes` adds the length after it.")
      .Static("DecompressBytes(data)", &Base64Utils::DecompressBytes)
      .Describe("Of at most 1 GiB; ignores what follows the stream, and fails for a damaged one.");

  // For five bytes of data the four bytes after the stream are 05 00 00 00. A reader that expects
  // this length needs the `ZipUtils` form, whereas either `DecompressBytes` accepts both forms.
  Declare<ZipUtils>("TamrikFramework.Platform.ZipUtils")
      .Static("CompressBytes(data)", &ZipUtils::CompressBytes)
      .Describe(
          "A zlib stream followed by the length of `data` as 4 bytes, little-endian. "
          "`Base64Utils.CompressBytes` gives the stream alone.")
      .Static("DecompressBytes(data)", &ZipUtils::DecompressBytes)
      .Describe(
          "Of at most 1 GiB; ignores what follows the stream, so it reads either kind, and fails "
          "for a damaged one.");

  // An empty text does not survive the round trip: it comes back as nil rather than "", so a
  // script has to test the result before using it as a string.
  Declare<AesUtils>("TamrikFramework.Platform.AesUtils")
      .Static("AesEncrypt(str, key)", &AesUtils::AesEncrypt)
      .Describe(
          "AES in ECB mode with PKCS#7 fill, giving Base64 text. The key must be 16, 24 or 32 "
          "bytes; an empty or nil text gives nil.")
      .Static("AesDecrypt(str, key)", &AesUtils::AesDecrypt)
      .Describe("From the Base64 text of `AesEncrypt`, with the same key.");
}

FormatArgument ToFormatArgument(const lua::Value& value) {
  // Integers are tested before doubles so that 255 stays an integer whatever `Is<double>` says of
  // it; a hexadecimal placeholder such as "{0:X4}" is meant for integers.
  if (value.Is<int64_t>()) return value.As<int64_t>();
  if (value.Is<double>()) return value.As<double>();
  // Capitalised, unlike the "true" and "false" of Lua's own `tostring`.
  if (value.Is<bool>()) return value.As<bool>() ? "True" : "False";
  // Nil becomes an empty text instead of being dropped, so the values after it keep their
  // placeholder numbers.
  return value ? value.ToText() : "";
}

void DeclareDiagnostics() {
  Declare<Debugger>("TamrikFramework.Platform.Debugger")
      .StaticField("Enable", &Debugger::Enable)
      .Describe("Whether `Log` writes anything; on by default.")
      .StaticProperty(
          "Callback", [] { return Debugger::Callback.Get(); },
          [](Action callback) { Debugger::Callback.Set(std::move(callback)); })
      .Describe("Called after each line that `Log` writes.")
      .Static("Log(format, values)",
              [](std::string_view format, const lua::Arguments& values) {
                // The values keep their order, so the first fills "{0}": `Log("{0}: {1}", "hp",
                // 5)` writes "[Net] hp: 5". They are converted before `Debugger::Log` is entered,
                // and so cost time even while `Enable` is false.
                std::vector<FormatArgument> args;
                for (const lua::Value& value : values.values)
                  args.push_back(ToFormatArgument(value));
                Debugger::Log(format, args);
              })
      .Describe(
          "An info line beginning with \"[Net] \". The format's \"{0}\", \"{1,5}\" and \"{2:X4}\" "
          "take the values that follow; \"{{\" and \"}}\" stand for braces. A bad format, or a "
          "placeholder without a value, is an error.");

  DeclareService<ProfilerCounter>("TamrikFramework.Platform.ProfilerCounter")
      .Method("RegisterCounterHandler(handler)", &ProfilerCounter::RegisterCounterHandler)
      .Describe(
          "Replaces the handler, which gets each measurement of memory, processor use or frame "
          "rate as JSON text and its kind (0, 1 or 2). The measurements go on without one.");

  Declare<Test>("TamrikFramework.Platform.Test")
      .Static("TestCrash", &Test::TestCrash)
      .Describe(
          "Crashes the process with an access violation, so that a host can try its crash "
          "reporting.");
}

}  // namespace

// The one function here that other code can call, as the groups sit in the unnamed namespace. A
// new group has to be called from here too, or scripts will not see its types.
void DeclareCoreTypes() {
  DeclareSettings();
  DeclareEngineConfig();
  DeclareTimers();
  DeclarePaths();
  DeclareCodecs();
  DeclareDiagnostics();
}

}  // namespace tamrik
