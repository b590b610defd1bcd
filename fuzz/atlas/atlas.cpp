/*
 * Parses the input as atlas text and maps two opposite corners of each region, (0, 0) and (1, 1),
 * to its page, requiring finite coordinates.
 */
#include <cmath>

#include "fuzz/target.h"
#include "platform/skeleton/reading/atlas_reader.h"

void tamrik::fuzz::Run(std::string_view input) {
  const skeleton::Atlas atlas = skeleton::ReadAtlas(input);
  for (const skeleton::AtlasRegion& region : atlas.regions) {
    Require(region.page != nullptr, "a region has a page");
    for (const Vector2 point : {Vector2(0, 0), Vector2(1, 1)}) {
      const Vector2 onPage = region.ToPage(point);
      Require(std::isfinite(onPage.x) && std::isfinite(onPage.y), "a region maps to its page");
    }
  }
}
