#include "runtime/scripting/unload_timer.h"

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <unistd.h>

namespace tamrik {
namespace {

/// What is written to standard output while it lives, from every thread.
class StandardOutput {
 public:
  StandardOutput() {
    std::fflush(stdout);
    if (pipe(_pipe) != 0) throw std::runtime_error("no pipe");
    _saved = dup(STDOUT_FILENO);
    dup2(_pipe[1], STDOUT_FILENO);
    close(_pipe[1]);
    _reader = std::thread([this] {
      char piece[256];
      for (ssize_t count; (count = read(_pipe[0], piece, sizeof piece)) > 0;) {
        std::scoped_lock lock(_mutex);
        _text.append(piece, count);
        _grown.notify_all();
      }
    });
  }

  ~StandardOutput() {
    std::fflush(stdout);
    dup2(_saved, STDOUT_FILENO);  // Closes the pipe's last writing end, which ends the reader.
    close(_saved);
    _reader.join();
    close(_pipe[0]);
  }

  /// Everything so far, once it ends with `ending`; or, after half a minute, whatever there is.
  std::string Await(const std::string& ending) {
    std::unique_lock lock(_mutex);
    _grown.wait_for(lock, std::chrono::seconds(30), [&] { return _text.ends_with(ending); });
    return _text;
  }

 private:
  int _pipe[2];
  int _saved;
  std::mutex _mutex;
  std::condition_variable _grown;
  std::string _text;
  std::thread _reader;
};

std::string Firings(int first, int last) {
  std::string lines;
  for (int count = first; count <= last; ++count) {
    lines += fmt::format("UnloadTimer >> CallBack.\nUnloadTimer >> unload count : {}\n", count);
  }
  return lines;
}

// Two seconds a firing: this takes a little over twenty-two.
TEST(UnloadTimer, CountsTenFiringsAndStopsAndAStopInBetweenStartsTheCountAgain) {
  StandardOutput output;
  StartUnloadTimer();
  output.Await("unload count : 1\n");
  StopUnloadTimer();  // As the next game's start does.
  StartUnloadTimer();
  const std::string whole = output.Await("unload count : 10\nUnloadTimer >> Stop.\n");

  const std::string start = "UnloadTimer >> Start.\nUnloadTimer >> Stop.\n";
  const std::string stop = "UnloadTimer >> Stop.\n";
  EXPECT_EQ(whole, start + Firings(1, 1) + stop + start + Firings(1, 10) + stop);
}

}  // namespace
}  // namespace tamrik
