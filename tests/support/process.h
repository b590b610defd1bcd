#pragma once

#include <optional>

#include <sys/types.h>

#include "platform/base/files.h"

namespace tamrik::test {

/// A program that a test runs, from a shell's command line. It is killed if it outlives this.
class Process {
 public:
  explicit Process(const std::string& commandLine);
  ~Process();

  /// Its exit status, or 128 and the signal that ended it.
  int Wait();
  bool IsRunning();
  void Signal(int signal);

  /// What it has written so far, to both streams.
  std::string Output() const { return ReadFile(_folder / "output"); }
  /// Waits until it has written `text`. False if it ends first.
  bool AwaitOutput(std::string_view text);

 private:
  void Reap(int options);

  TemporaryFolder _folder;
  pid_t _id = 0;
  std::optional<int> _status;
};

/// As one word of a command line.
std::string Quote(std::string_view word);

}  // namespace tamrik::test
