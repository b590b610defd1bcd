#pragma once

#include "platform/engine/assets/import.h"

namespace tamrik::skeleton {

constexpr std::string_view skeletonEnding = ".skeleton.json";

/// "x.skeleton.json", with "x.atlas" and the pictures of its pages in the same folder.
std::shared_ptr<Object> ImportSkeleton(engine::ImportRequest& request);

}  // namespace tamrik::skeleton
