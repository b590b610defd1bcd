/*
 * Turns a file's bytes into an object through an importer chosen by the file's name. An importer
 * can load further assets through its request, which completes the reference, asks the source and
 * checks the type of the result. Endings have to be registered before a file that needs them is
 * imported, or its bytes become a plain text asset.
 */
#include "platform/engine/assets/import.h"

#include <map>

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/engine/assets/text_asset.h"

namespace tamrik::engine {
namespace {

std::map<std::string, Importer>& Importers() {
  static std::map<std::string, Importer> importers;
  return importers;
}

std::shared_ptr<Object> ImportText(ImportRequest& request) {
  return std::make_shared<TextAsset>(std::move(request.bytes));
}

Importer ImporterFor(const std::string& fileName) {
  // Starts at the first dot, so "Hero.prefab.json" is tried as ".prefab.json" and then as ".json".
  for (size_t dot = fileName.find('.'); dot != fileName.npos; dot = fileName.find('.', dot + 1)) {
    const auto found = Importers().find(ToLowerAscii(fileName.substr(dot)));
    if (found != Importers().end()) return found->second;
  }
  return ImportText;
}

void CheckType(Object& asset, const lua::Type& wanted, const std::string& path) {
  const lua::Type& actual = *lua::Identify(asset).type;
  if (!actual.IsA(wanted)) throw Error("{} is a {}, not a {}", path, actual.name, wanted.name);
}

}  // namespace

std::shared_ptr<Object> ImportRequest::Load(std::string_view reference,
                                            const lua::Type& type) const {
  const std::string located = LocateAsset(reference, path);
  auto asset = source.Load(located, type);
  CheckType(*asset, type, located);
  return asset;
}

// The ending is stored as given but looked up in lower case, so it must be in lower case and
// include its leading dot. Registering it again replaces the importer.
void RegisterImporter(std::string ending, Importer importer) {
  Importers()[std::move(ending)] = importer;
}

std::shared_ptr<Object> Import(ImportRequest request) {
  const std::string fileName = request.path.substr(request.path.rfind('/') + 1);
  const bool asText = &request.wanted == &lua::TypeOf<TextAsset>();

  std::shared_ptr<Object> asset;
  try {
    asset = (asText ? ImportText : ImporterFor(fileName))(request);
  } catch (const std::exception& failure) {
    throw Error("{}: {}", request.path, failure.what());
  }
  if (!asText) CheckType(*asset, request.wanted, request.path);
  // A name that the importer has set is kept, such as the "name" of a template's root.
  if (asset->Name().empty()) asset->SetName(fileName.substr(0, fileName.find('.')));
  return asset;
}

std::string LocateAsset(std::string_view reference, std::string_view from) {
  constexpr std::string_view games = "Assets/Game/";
  std::string path(reference);
  if (!reference.starts_with("Assets/") && from.starts_with(games)) {
    // From "Assets/Game/demo/UI/Menu.prefab.json", "Lua/Hero" becomes "Assets/Game/demo/Lua/Hero":
    // the search starts after "Assets/Game/" and so stops at the slash behind "demo".
    path.insert(0, from.substr(0, from.find('/', games.size()) + 1));
  }
  return path.ends_with(".lua") ? path + ".bytes" : path;
}

}  // namespace tamrik::engine
