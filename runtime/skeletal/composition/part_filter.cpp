/*
 * Keeps a list of name fragments and tests names against it; with no fragments set, no name
 * passes.
 */
#include "runtime/skeletal/composition/part_filter.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace tamrik {

void PartFilter::Set(const std::vector<std::string>& fragments) {
  // The former fragments go first, so a failure below does not bring them back.
  _fragments.clear();
  for (const std::string& fragment : fragments) {
    if (std::ranges::count(_fragments, fragment) > 0) {
      throw Error("the part name '{}' is given twice", fragment);
    }
    _fragments.push_back(fragment);
  }
}

bool PartFilter::IsPartData(std::string_view testName) const {
  return std::ranges::any_of(
      _fragments, [&](const std::string& fragment) { return Contains(testName, fragment); });
}

}  // namespace tamrik
