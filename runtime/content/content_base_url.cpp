/*
 * Cuts the URL just before the platform name, so "x/iOS/c.json" gives "x/", slash included; an
 * "iOS" at index 0 counts as not found.
 */
#include "runtime/content/content_base_url.h"

#include "platform/base/error.h"

namespace tamrik {

std::string ContentBaseUrl(std::string_view catalogUrl) {
  size_t marker = catalogUrl.find("iOS");
  if (marker == 0 || marker == catalogUrl.npos) marker = catalogUrl.find("Android");
  if (marker == catalogUrl.npos) {
    throw Error("the catalog URL '{}' holds neither \"iOS\" nor \"Android\"", catalogUrl);
  }
  return std::string(catalogUrl.substr(0, marker));
}

}  // namespace tamrik
