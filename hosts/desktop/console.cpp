/*
 * Keeps a progress bar on the terminal's last line while whole lines are printed above it, with
 * one mutex guarding both.
 */
#include "hosts/desktop/console.h"

#include <algorithm>

#include <fmt/core.h>
#include <unistd.h>

namespace tamrik::desktop {
namespace {

std::string DescribeProgress(double received, double total) {
  constexpr int width = 30;
  // The cap keeps the bar at 30 marks if more arrives than announced; the caller has ruled out a
  // total of 0.
  const std::string filled(static_cast<size_t>(width * std::min(received / total, 1.0)), '#');
  return fmt::format("Downloading [{:<{}}] {:.1f} of {:.1f} MB", filled, width, received / 1e6,
                     total / 1e6);
}

}  // namespace

void Console::Print(std::FILE* stream, std::string_view line) {
  const std::lock_guard lock(_mutex);
  // Erased first, or the line would be written behind it; the next ShowProgress draws it again.
  ReplaceBar("");
  std::fprintf(stream, "%.*s\n", static_cast<int>(line.size()), line.data());
  std::fflush(stream);
}

void Console::ShowProgress(uint64_t receivedBytes, uint64_t totalBytes) {
  static const bool onTerminal = isatty(STDERR_FILENO);
  const std::lock_guard lock(_mutex);
  ReplaceBar(onTerminal && totalBytes > 0 ? DescribeProgress(receivedBytes, totalBytes) : "");
}

void Console::ReplaceBar(std::string bar) {
  // An unchanged bar writes nothing, so no escape codes reach a stderr that is not a terminal.
  if (bar == _bar) return;
  _bar = std::move(bar);
  std::fprintf(stderr, "\r\x1b[K%s", _bar.c_str());
}

}  // namespace tamrik::desktop
