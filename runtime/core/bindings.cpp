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

void DeclareSettings() {
  Declare<Settings>("TamrikFramework.Platform.Settings")
      .StaticField("LuaScriptsFolder", &Settings::LuaScriptsFolder)
      .StaticProperty("GameName", &Settings::GameName, &Settings::SetGameName)
      .StaticField("LuaGameEntry", &Settings::LuaGameEntry)
      .StaticField("UseIntegrationMode", &Settings::UseIntegrationMode)
      .StaticField("GameResCatalogUrl", &Settings::GameResCatalogUrl)
      .StaticField("GameResUrl", &Settings::GameResUrl)
      .StaticField("LaunchArgs", &Settings::LaunchArgs)
      .StaticField("AssetsPackagePath", &Settings::AssetsPackagePath)
      .StaticField("CachePublicTextrueResPath", &Settings::CachePublicTextrueResPath)
      .StaticField("CachePrivateTextrueResPath", &Settings::CachePrivateTextrueResPath)
      .StaticField("IsConnectDebugServer", &Settings::IsConnectDebugServer)
      .StaticField("_IsConnectDebugServer", &Settings::IsConnectDebugServer)
      .StaticField("DebugServerEnvType", &Settings::DebugServerEnvType)
      .StaticField("_DebugServerEnvType", &Settings::DebugServerEnvType)
      .StaticField("LocalServerHost", &Settings::LocalServerHost)
      .StaticField("_localServerHost", &Settings::LocalServerHost)
      .StaticField("GameType", &Settings::GameType)
      .StaticField("_gameType", &Settings::GameType)
      .StaticField("initEngineConfig", &Settings::initEngineConfig)
      .Static("SetGameConfig(config)", &Settings::SetGameConfig)
      .Static("InitEngineSet", &Settings::InitEngineSet)
      .Static("RestoreEngineSet", &Settings::RestoreEngineSet);

  Declare<GameConfig, Object>("TamrikFramework.Platform.GameConfig")
      .Constructor<>()
      .Field("GameName", &GameConfig::GameName)
      .Field("UseIntegrationMode", &GameConfig::UseIntegrationMode)
      .Field("IsConnectDebugServer", &GameConfig::IsConnectDebugServer)
      .Field("LocalServerHost", &GameConfig::LocalServerHost)
      .Field("GameType", &GameConfig::GameType)
      .Field("DebugServerEnvType", &GameConfig::DebugServerEnvType)
      .Field("uidDevList", &GameConfig::uidDevList)
      .Field("uidTestList", &GameConfig::uidTestList);
}

/// Gives a settings record its capture and write-back.
template <class T>
lua::Declaration<T> Recording(lua::Declaration<T> declaration) {
  return declaration.template Constructor<>()
      .Method("Init", &T::Init)
      .Method("Restore", &T::Restore);
}

void DeclareEngineConfig() {
  const std::string prefix = "TamrikFramework.Platform.";
  Recording(Declare<EngineConfig>(prefix + "EngineConfig"))
      .Transient("physicConfig", &EngineConfig::physicConfig)
      .Transient("physic2DConfig", &EngineConfig::physic2DConfig)
      .Transient("audioConfig", &EngineConfig::audioConfig)
      .Transient("qualityLevel", &EngineConfig::qualityLevel);

  // Value records: a script that reads one from its `EngineConfig` holds a copy of its own.
  Recording(lua::DeclareValue<PhysicConfig>(prefix + "PhysicConfig"))
      .Transient("defaultSolverVelocityIterations", &PhysicConfig::defaultSolverVelocityIterations)
      .Transient("defaultSolverIterations", &PhysicConfig::defaultSolverIterations);

  Recording(lua::DeclareValue<Physic2DConfig>(prefix + "Physic2DConfig"))
      .Transient("velocityIterations", &Physic2DConfig::velocityIterations)
      .Transient("positionIterations", &Physic2DConfig::positionIterations)
      .Transient("gravity", &Physic2DConfig::gravity)
      .Transient("maxRotationSpeed", &Physic2DConfig::maxRotationSpeed)
      .Transient("autoSimulation", &Physic2DConfig::autoSimulation)
      .Transient("velocityThreshold", &Physic2DConfig::velocityThreshold)
      .Transient("maxTranslationSpeed", &Physic2DConfig::maxTranslationSpeed)
      .Transient("callbacksOnDisable", &Physic2DConfig::callbacksOnDisable);

  Recording(lua::DeclareValue<AudioConfig>(prefix + "AudioConfig"));
}

void DeclareTimers() {
  Declare<IAnimatable>("TamrikFramework.Platform.IAnimatable")
      .Method("AdvanceTime", &IAnimatable::AdvanceTime);

  // The forms without values, which a script's closures make needless.
  using T = TimerManager;
  using Create = T::Result<> (T::*)(int, Handler<>);
  DeclareService<T, IAnimatable>("TamrikFramework.Platform.TimerManager")
      .StaticField("timerList", &T::timerList)
      .Property("currentTime", &T::currentTime)
      .Method<Create>("SetTimeOut(delay, callback)", &T::SetTimeOut)
      .Method<Create>("SetInterval(delay, callback)", &T::SetInterval)
      .Method<Create>("SetFrameTimeOut(delay, callback)", &T::SetFrameTimeOut)
      .Method<Create>("SetFrameInterval(delay, callback)", &T::SetFrameInterval)
      .Method("clearTimer(callback)",
              [](T& self, Handler<> callback) { self.clearTimer(callback); })
      .Method("clearAllTimer", &T::clearAllTimer)
      .Method("GetTimeStamp", &T::GetTimeStamp);

  Declare<Timer>("TamrikFramework.Platform.Timer")
      .Constructor<>()
      .Method("SetTimer(onTimedEvent, interval)", &Timer::SetTimer)
      .Method("SetTimeout(onTimedEvent, interval)", &Timer::SetTimeout)
      .Method("Stop", &Timer::Stop)
      .Method("Dispose", &Timer::Dispose)
      .Method("GetTimeStamp", &Timer::GetTimeStamp);
}

void DeclarePaths() {
  Declare<PathUtils>("TamrikFramework.Platform.PathUtils")
      .Static("ConvertPackagePath2AssetPath(packagePath)", &PathUtils::ConvertPackagePath2AssetPath)
      .Static("ConvertAssetPath2PackagePath(assetPath)", &PathUtils::ConvertAssetPath2PackagePath)
      .Static("P2A(packagePath, component)", &PathUtils::P2A)
      .Static("ConvertComponentScriptPath(filepath, luaScriptsFolder)",
              &PathUtils::ConvertComponentScriptPath)
      .Static("GetCatalogUrlPrefix(url)", &PathUtils::GetCatalogUrlPrefix)
      .Static("GetCatalogComponentName(url)", &PathUtils::GetCatalogComponentName)
      .Static("GetMobileWritablePath(gameName)", &PathUtils::GetMobileWritablePath)
      .Static("ParseUrl(url)", &PathUtils::ParseUrl);

  Declare<ParsedUrl>("TamrikFramework.Platform.ParsedUrl")
      .Property("Count", &ParsedUrl::Count)
      .Property("AllKeys", &ParsedUrl::AllKeys)
      .Method("Get(key)", &ParsedUrl::Get)
      .Method("Add(key, value)", &ParsedUrl::Add);
}

/// A script's stream is whatever has `read` or `write` as Lua's files do.
void CopyStream(const lua::Value& src, const lua::Value& dest) {
  const lua::Function read = src.GetFunction("read");
  const lua::Function write = dest.GetFunction("write");
  if (!read || !write) throw Error("CopyTo needs a stream with 'read' and one with 'write'");
  // Lua's files report a failure as nil and a message.
  const auto check = [](const auto& results) {
    const auto& [value, problem] = results;
    if (!value && problem) throw Error("CopyTo failed: {}", problem.ToText());
    return value;
  };
  using Results = std::tuple<lua::Value, lua::Value>;
  Base64Utils::CopyTo(
      [&](size_t count) {
        const lua::Value block = check(read.Invoke<Results>(src, count));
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
  Declare<Base64Utils>("TamrikFramework.Platform.Base64Utils")
      .Static<Plain>("EncodeBase64(source)", &Base64Utils::EncodeBase64)
      .Static<Encoded>("EncodeBase64(encode, source)", &Base64Utils::EncodeBase64)
      .Static<Plain>("DecodeBase64(result)", &Base64Utils::DecodeBase64)
      .Static<Encoded>("DecodeBase64(encode, result)", &Base64Utils::DecodeBase64)
      .Static("CopyTo(src, dest)", &CopyStream)
      .Static("CompressBytes(data)", &Base64Utils::CompressBytes)
      .Static("DecompressBytes(data)", &Base64Utils::DecompressBytes);

  Declare<ZipUtils>("TamrikFramework.Platform.ZipUtils")
      .Static("CompressBytes(data)", &ZipUtils::CompressBytes)
      .Static("DecompressBytes(data)", &ZipUtils::DecompressBytes);

  Declare<AesUtils>("TamrikFramework.Platform.AesUtils")
      .Static("AesEncrypt(str, key)", &AesUtils::AesEncrypt)
      .Static("AesDecrypt(str, key)", &AesUtils::AesDecrypt);
}

FormatArgument ToFormatArgument(const lua::Value& value) {
  if (value.Is<int64_t>()) return value.As<int64_t>();
  if (value.Is<double>()) return value.As<double>();
  if (value.Is<bool>()) return value.As<bool>() ? "True" : "False";
  return value ? value.ToText() : "";
}

void DeclareDiagnostics() {
  Declare<Debugger>("TamrikFramework.Platform.Debugger")
      .StaticField("Enable", &Debugger::Enable)
      .StaticProperty(
          "Callback", [] { return Debugger::Callback.Get(); },
          [](Action callback) { Debugger::Callback.Set(std::move(callback)); })
      .Static("Log(format)", [](std::string_view format, const lua::Arguments& values) {
        std::vector<FormatArgument> args;
        for (const lua::Value& value : values.values) args.push_back(ToFormatArgument(value));
        Debugger::Log(format, args);
      });

  DeclareService<ProfilerCounter>("TamrikFramework.Platform.ProfilerCounter")
      .Method("RegisterCounterHandler(handler)", &ProfilerCounter::RegisterCounterHandler);

  Declare<Test>("TamrikFramework.Platform.Test").Static("TestCrash", &Test::TestCrash);
}

}  // namespace

void DeclareCoreTypes() {
  DeclareSettings();
  DeclareEngineConfig();
  DeclareTimers();
  DeclarePaths();
  DeclareCodecs();
  DeclareDiagnostics();
}

}  // namespace tamrik
