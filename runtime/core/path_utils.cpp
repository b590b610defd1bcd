/*
 * Converts the names of assets, modules, bundles and folders by cutting and joining text. The two
 * conversions between package and asset paths read `Settings::AssetsPackagePath`, so their results
 * change with the running game. `P2A` does not read it, which lets `Settings` build that very
 * prefix with it.
 */
#include "runtime/core/path_utils.h"

#include "platform/base/error.h"
#include "platform/engine/engine.h"
#include "runtime/core/settings.h"

namespace tamrik {
namespace {

std::string_view BeforeLast(char mark, std::string_view text) {
  const size_t position = text.rfind(mark);
  if (position == text.npos) throw Error("'{}' has no '{}'", text, mark);
  return text.substr(0, position);
}

}  // namespace

std::string PathUtils::ConvertPackagePath2AssetPath(std::string_view packagePath) {
  return Join(Settings::AssetsPackagePath, packagePath);
}

std::string PathUtils::ConvertAssetPath2PackagePath(std::string_view assetPath) {
  const std::string& prefix = Settings::AssetsPackagePath;
  return std::string(assetPath.substr(assetPath.starts_with(prefix) ? prefix.size() : 0));
}

std::string PathUtils::P2A(std::string_view packagePath, std::string_view component) {
  // An empty `packagePath` leaves the closing '/', as a prefix needs: "Assets/Game/demo/".
  return fmt::format("Assets/Game/{}/{}", component, packagePath);
}

std::string PathUtils::ConvertComponentScriptPath(std::string_view filepath,
                                                  std::string_view luaScriptsFolder) {
  const size_t first = filepath.find(':');
  const size_t last = filepath.rfind(':');
  // Equal positions mean one ':' or none, as both searches then give npos. Any further ':' stays
  // in the component: "a:b:c:d" has the component "b:c".
  if (first == last) throw Error("'{}' is not a name like comp:component:module", filepath);
  return P2A(fmt::format("{}/{}", luaScriptsFolder, filepath.substr(last + 1)),
             filepath.substr(first + 1, last - first - 1));
}

std::string PathUtils::GetCatalogUrlPrefix(std::string_view url) {
  return std::string(url.substr(0, BeforeLast('/', url).rfind('/') + 1));
}

std::string PathUtils::GetCatalogComponentName(std::string_view url) {
  const std::string_view head = BeforeLast('$', url);
  // "x$demo$1" gives "demo", and so does "demo$1", where the wrap to 0 takes the whole head.
  return std::string(head.substr(head.rfind('$') + 1));
}

std::string PathUtils::GetMobileWritablePath(std::string_view gameName) {
  CheckGameName(gameName);
  std::filesystem::path folder;
  for (const auto& segment : engine::CacheFolder()) {
    folder /= segment;
    // Cuts after the first "files" segment; a cache folder without one is used whole.
    if (segment == "files") break;
  }
  return fmt::format("{}/Quillo/download/vantor/{}", folder.string(), gameName);
}

void PathUtils::CheckGameName(std::string_view gameName) {
  // The length is given because the literal holds a null character, at which it would otherwise
  // end.
  constexpr std::string_view separators("/\\\0", 3);
  if (gameName.empty() || gameName == "." || gameName == ".." ||
      gameName.find_first_of(separators) != gameName.npos) {
    throw Error("'{}' cannot be the name of a game", gameName);
  }
}

std::optional<ParsedUrl> PathUtils::ParseUrl(std::optional<std::string_view> url) {
  return ParsedUrl::Parse(url.value_or(""));
}

std::string PathUtils::Join(std::string_view folder, std::string_view path) {
  if (folder.empty() || path.starts_with('/')) return std::string(path);
  return fmt::format("{}{}{}", folder, folder.ends_with('/') || path.empty() ? "" : "/", path);
}

}  // namespace tamrik
