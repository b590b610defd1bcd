#pragma once

#include "runtime/core/parsed_url.h"

namespace tamrik {

/// The rules by which content and folders are named. An *asset path* is the content system's id of
/// an asset, "Assets/Game/demo/Lua/GameMain.lua.bytes"; its *package path* lacks the running game's
/// prefix, "Lua/GameMain.lua.bytes".
class PathUtils {
 public:
  static std::string ConvertPackagePath2AssetPath(std::string_view packagePath);
  /// The path of another game or component stays as it is.
  static std::string ConvertAssetPath2PackagePath(std::string_view assetPath);
  static std::string P2A(std::string_view packagePath, std::string_view component);
  /// "comp:c:m" in the folder "Lua" is "Assets/Game/c/Lua/m".
  static std::string ConvertComponentScriptPath(std::string_view filepath,
                                                std::string_view luaScriptsFolder);

  /// Without the last two path segments.
  static std::string GetCatalogUrlPrefix(std::string_view url);
  /// The text between the last two '$' of a bundle id.
  static std::string GetCatalogComponentName(std::string_view url);

  /// The game's download folder, under the application's files folder.
  static std::string GetMobileWritablePath(std::string_view gameName);
  /// Fails for a name that could not be the name of one folder.
  static void CheckGameName(std::string_view gameName);

  static std::optional<ParsedUrl> ParseUrl(std::optional<std::string_view> url);

  /// With one '/' between; an absolute `path` or an empty `folder` gives `path` alone.
  static std::string Join(std::string_view folder, std::string_view path);
};

}  // namespace tamrik
