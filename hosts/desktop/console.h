#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

namespace tamrik::desktop {

/// Lines of output and, on a terminal, a progress bar below them. Any thread.
class Console {
 public:
  ~Console() { ShowProgress(0, 0); }

  void Print(std::FILE* stream, std::string_view line);

  /// A total of 0 takes the bar away.
  void ShowProgress(uint64_t receivedBytes, uint64_t totalBytes);

 private:
  void ReplaceBar(std::string bar);

  std::mutex _mutex;
  std::string _bar;
};

}  // namespace tamrik::desktop
