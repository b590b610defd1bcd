#pragma once

#include <string>
#include <string_view>

namespace tamrik {

/// What a game's bundles are fetched under: its catalog's URL before the first "iOS" (unless the
/// URL starts with that), or else before the first "Android". Fails if it has neither.
std::string ContentBaseUrl(std::string_view catalogUrl);

}  // namespace tamrik
