#pragma once

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace tamrik::test {

/// Loses, doubles and delays datagrams, each with a chance of 30%.
class BadLink {
 public:
  explicit BadLink(unsigned seed) : _random(seed) {}

  void Send(std::string_view datagram) {
    for (int copies = Happens() ? 0 : Happens() ? 2 : 1; copies > 0; --copies) {
      _travelling.emplace(_step + 2 + (Happens() ? _random() % 10 : 0), datagram);
    }
  }
  auto Entrance() { return std::bind_front(&BadLink::Send, this); }

  /// Lets a moment pass, and gives what arrives in it.
  std::vector<std::string> Step() {
    std::vector<std::string> arrived;
    for (++_step; auto next = _travelling.extract(_step);) arrived.push_back(next.mapped());
    return arrived;
  }

 private:
  bool Happens() { return _random() % 100 < 30; }

  std::mt19937 _random;
  size_t _step = 0;
  std::multimap<size_t, std::string> _travelling;
};

}  // namespace tamrik::test
