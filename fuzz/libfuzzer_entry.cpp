/*
 * Hands each of libFuzzer's inputs to the target through Try, with log messages discarded from the
 * start.
 */
#include "fuzz/target.h"
#include "platform/base/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tamrik::SetLogSink([](tamrik::LogLevel, const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* bytes, size_t size) {
  tamrik::fuzz::Try({bytes, size});
  return 0;
}
