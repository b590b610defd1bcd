/*
 * Turns atlas text into regions that point at their pages. The text is first cut into entries,
 * each a name with its properties, and these are read in order, so a region belongs to the last
 * page entry before it. A page is dressed as soon as it is read, before its regions are. Whatever
 * is malformed ends the reading with an `Error` that names the page or region.
 */
#include "platform/skeleton/reading/atlas_reader.h"

#include <algorithm>
#include <map>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace tamrik::skeleton {
namespace {

// A line counts as a property if one of these stands before its colon. Names that nothing here
// reads, such as "format", must be listed too, or their lines would start new regions. A region
// may still have a colon in its name: "fx:glow" is no property, as "fx" is not listed.
constexpr std::string_view propertyNames[] = {"size", "format", "filter", "repeat",
                                              "pma",  "rotate", "xy",     "split",
                                              "pad",  "orig",   "offset", "index"};

/// A line with a name, and the "property: value" lines below it. The first entry after an empty
/// line is a page, and the others are its regions.
struct Entry {
  std::string name;
  bool isPage;
  std::map<std::string, std::string, std::less<>> properties{};

  [[noreturn]] void Fail(std::string_view fault) const {
    throw Error("the atlas {} '{}' {}", isPage ? "page" : "region", name, fault);
  }

  // Without a fallback the property is required. A lone number is both front and back, so the
  // count has to be checked besides the parsing.
  Vector2 Pair(std::string_view property, std::optional<Vector2> fallback = {}) const {
    const auto found = properties.find(property);
    if (found == properties.end()) {
      if (!fallback) Fail(fmt::format("has no {}", property));
      return *fallback;
    }
    const std::vector<std::string> numbers = Split(found->second, ',');
    const auto x = ParseNumber<int>(Trim(numbers.front()));
    const auto y = ParseNumber<int>(Trim(numbers.back()));
    if (numbers.size() != 2 || !x || !y)
      Fail(fmt::format("needs two integers as its {}", property));
    return {*x, *y};
  }

  // "true" is one turn and "270" is three. Text that is no number becomes -1 and fails like 45 or
  // 360 does.
  int QuarterTurns() const {
    const auto found = properties.find("rotate");
    if (found == properties.end() || found->second == "false") return 0;
    if (found->second == "true") return 1;
    const int degrees = ParseNumber<int>(found->second).value_or(-1);
    if (degrees < 0 || degrees > 270 || degrees % 90 != 0)
      Fail("has a rotate that is no right angle");
    return degrees / 90;
  }
};

std::vector<Entry> SplitIntoEntries(std::string_view text) {
  std::vector<Entry> entries;
  // Starts true so that the first line with text is a page. A region therefore never comes before
  // a page.
  bool pageIsNext = true;
  for (const std::string& untrimmed : Split(text, '\n')) {
    const std::string_view line = Trim(untrimmed);
    const size_t colon = line.find(':');
    const std::string_view property = colon == line.npos ? "" : Trim(line.substr(0, colon));
    if (!pageIsNext && std::ranges::count(propertyNames, property) > 0) {
      // An entry exists here, since the line above was not empty. Of a repeated property the first
      // value stays.
      entries.back().properties.emplace(property, Trim(line.substr(colon + 1)));
    } else if (!line.empty()) {
      entries.push_back({std::string(line), pageIsNext});
    }
    pageIsNext = line.empty();
  }
  return entries;
}

std::shared_ptr<AtlasPage> ReadPage(const Entry& entry) {
  const Vector2 size = entry.Pair("size");
  if (size.x <= 0 || size.y <= 0) entry.Fail("is empty");
  return std::make_shared<AtlasPage>(AtlasPage{.name = entry.name, .size = size});
}

AtlasRegion ReadRegion(const Entry& entry, const std::shared_ptr<AtlasPage>& page) {
  const Vector2 size = entry.Pair("size");
  const AtlasRegion region{.name = entry.name,
                           .page = page,
                           .corner = entry.Pair("xy"),
                           .size = size,
                           .originalSize = entry.Pair("orig", size),
                           .offset = entry.Pair("offset", Vector2{}),
                           .quarterTurns = entry.QuarterTurns()};
  // `MakeQuad` in attachment_reader.cpp divides by the original size, so a zero must not get
  // through.
  if (std::min({size.x, size.y, region.originalSize.x, region.originalSize.y}) <= 0) {
    entry.Fail("is empty");
  }
  // `size` is that of the upright image, and an odd number of quarter turns swaps its sides on the
  // page. With a size of 30 x 10, one turn and a corner at (100, 50), it takes 10 x 30, which
  // leaves a margin of (18, 48) on a page of 128 x 128.
  const Vector2 packed = region.quarterTurns % 2 == 0 ? size : Vector2(size.y, size.x);
  const Vector2 margin = page->size - region.corner - packed;
  if (std::min({region.corner.x, region.corner.y, margin.x, margin.y}) < 0) {
    entry.Fail("lies outside its page");
  }
  return region;
}

}  // namespace

Atlas ReadAtlas(std::string_view text, const std::function<void(AtlasPage&)>& dressPage) {
  Atlas atlas;
  std::shared_ptr<AtlasPage> page;
  for (const Entry& entry : SplitIntoEntries(text)) {
    if (entry.isPage) {
      page = ReadPage(entry);
      if (dressPage) dressPage(*page);
    } else {
      // The atlas lists regions alone; a page is kept through the pointers of its regions.
      atlas.regions.push_back(ReadRegion(entry, page));
    }
  }
  return atlas;
}

}  // namespace tamrik::skeleton
