// An input is the JSON that a host sends with "getLaunchArgs": either layout, in an envelope or
// not.

#include "runtime/host/launch_arguments.h"

#include "fuzz/target.h"
#include "platform/base/json.h"
#include "runtime/core/settings.h"

void tamrik::fuzz::Run(std::string_view input) {
  Settings::InitEngineSet();
  Settings::GameResCatalogUrl.clear();
  Settings::GameResUrl.clear();
  ApplyLaunchArguments(DealDataFormat(ParseJson(input)));

  const std::string& catalog = Settings::GameResCatalogUrl;
  const std::string& base = Settings::GameResUrl;
  Require(catalog.empty() || base.empty() || catalog.starts_with(base),
          "bundles are fetched from under the catalog's URL");
  const std::string& name = Settings::GameName();
  Require(!name.empty() && name != "." && name != ".." &&
              name.find_first_of(std::string_view("/\\\0", 3)) == name.npos,
          "the game's name is a plain file name");
}
