#pragma once

#include <functional>
#include <string_view>

#include "platform/skeleton/data/atlas.h"

namespace tamrik::skeleton {

/// Reads atlas text; `dressPage` gives each page its texture and material. Fails if the text is
/// malformed or a region does not lie within its page.
Atlas ReadAtlas(std::string_view text, const std::function<void(AtlasPage&)>& dressPage = {});

}  // namespace tamrik::skeleton
