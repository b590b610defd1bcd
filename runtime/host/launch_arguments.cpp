#include "runtime/host/launch_arguments.h"

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/screen.h"
#include "runtime/content/content_base_url.h"
#include "runtime/core/path_utils.h"
#include "runtime/core/settings.h"

namespace tamrik {
namespace {

// Every value is read through its text, so that hosts may send objects and numbers inside strings.
std::string ReadText(const Json& object, const char* key) {
  const auto value = object.find(key);
  if (value == object.end() || value->is_null()) throw Error("the launch arguments lack '{}'", key);
  return value->is_string() ? value->get<std::string>() : WriteJson(*value);
}

Json ReadObject(const Json& object, const char* key) {
  Json value = ParseJson(ReadText(object, key));
  if (!value.is_object()) throw Error("the launch argument '{}' is not an object", key);
  return value;
}

int ReadInteger(const Json& object, const char* key) {
  if (const auto number = ParseNumber<int32_t>(Trim(ReadText(object, key)))) return *number;
  throw Error("the launch argument '{}' is not an integer", key);
}

void ApplyGameName(std::string name) {
  PathUtils::CheckGameName(name);
  Settings::SetGameName(std::move(name));
}

void ApplyOrientation(const Json& parent, const char* objectKey, const char* key) {
  if (!parent.contains(objectKey)) return;
  const Json object = ReadObject(parent, objectKey);
  if (!object.contains(key)) return;
  using enum engine::ScreenOrientation;
  engine::Screen::SetOrientation(ReadInteger(object, key) == 1 ? LandscapeLeft : Portrait);
}

void ApplyOpenPlatformLayout(const Json& arguments) {
  LogInfo("开放平台 - 启动流程");
  const Json baseInfo = ReadObject(arguments, "baseInfo");
  if (baseInfo.contains("appCodeName")) ApplyGameName(ReadText(baseInfo, "appCodeName"));

  const Json config = ReadObject(arguments, "config");
  const Json package = config.contains("pkg") ? ReadObject(config, "pkg") : Json::object();
  if (package.contains("resourceUrl")) {
    const std::string& url = Settings::GameResCatalogUrl = ReadText(package, "resourceUrl");
    if (!url.empty()) Settings::GameResUrl = ContentBaseUrl(url);
  }
  ApplyOrientation(config, "engine", "direction");
}

void ApplyServerLayout(const Json& arguments) {
  LogInfo("FENLOW - 启动流程");
  const Json server = ReadObject(arguments, "serverConf");
  ApplyGameName(ReadText(server, "gameName"));
  Settings::GameResCatalogUrl = ReadText(server, "gameResCatalogUrl");
  Settings::GameResUrl = ContentBaseUrl(Settings::GameResCatalogUrl);
  ApplyOrientation(arguments, "engineConf", "_isHorizontal");
}

}  // namespace

Json DealDataFormat(const Json& data) {
  if (!data.is_object()) throw Error("the launch arguments are not a JSON object");
  if (!data.contains("msg") || !data.contains("code") || !data.contains("data")) return data;
  LogInfo("启用错误码兼容");
  return ReadObject(data, "data");
}

void ApplyLaunchArguments(const Json& arguments) {
  Settings::LaunchArgs = WriteJson(arguments);
  if (arguments.contains("isNewJoinGame")) {
    ApplyOpenPlatformLayout(arguments);
  } else {
    ApplyServerLayout(arguments);
  }
}

}  // namespace tamrik
