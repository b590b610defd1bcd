#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tamrik {

/// The name fragments that decide what a part contributes to a body.
class PartFilter {
 public:
  /// Fails at a fragment that is given twice, and then holds those before it.
  void Set(const std::vector<std::string>& fragments);
  const std::vector<std::string>& Fragments() const { return _fragments; }

  /// Whether the name contains any of the fragments.
  bool IsPartData(std::string_view testName) const;

 private:
  std::vector<std::string> _fragments;
};

}  // namespace tamrik
