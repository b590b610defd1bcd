#include "tests/support/process.h"

#include <csignal>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace tamrik::test {

Process::Process(const std::string& commandLine) {
  const std::string output = _folder / "output";
  WriteFile(output, "");
  const std::string script =
      fmt::format("exec </dev/null >>{} 2>&1; exec {}", Quote(output), commandLine);
  const char* arguments[] = {"/bin/sh", "-c", script.c_str(), nullptr};
  if (posix_spawn(&_id, arguments[0], nullptr, nullptr, const_cast<char**>(arguments), environ)) {
    throw Error("cannot run {}", commandLine);
  }
}

Process::~Process() {
  Signal(SIGKILL);
  Wait();
}

int Process::Wait() {
  while (!_status) Reap(0);
  return *_status;
}

bool Process::IsRunning() {
  if (!_status) Reap(WNOHANG);
  return !_status;
}

void Process::Signal(int signal) {
  if (!_status) kill(_id, signal);
}

bool Process::AwaitOutput(std::string_view text) {
  while (IsRunning() && !Contains(Output(), text)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return Contains(Output(), text);
}

void Process::Reap(int options) {
  int status = 0;
  if (waitpid(_id, &status, options) != _id) return;
  _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string Quote(std::string_view word) { return "'" + ReplaceAll(word, "'", R"('\'')") + "'"; }

}  // namespace tamrik::test
