#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tamrik {

/// The query of a host message and its "event", in order. Keys are compared without regard to case.
class ParsedUrl {
 public:
  /// Nothing for a URL that is empty or ends where its query or event should begin.
  static std::optional<ParsedUrl> Parse(std::string_view url);

  void Add(std::string_view key, std::string_view value);
  /// The values of a key that was added several times are joined by ",".
  std::optional<std::string> Get(std::string_view key) const;
  std::vector<std::string> AllKeys() const;
  size_t Count() const { return _pairs.size(); }

 private:
  void AddQuery(std::string_view query);

  std::vector<std::pair<std::string, std::string>> _pairs;
};

}  // namespace tamrik
