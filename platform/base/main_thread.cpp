/*
 * Passes work from any thread to the main thread through a locked list, which is emptied in one
 * step.
 */
#include "platform/base/main_thread.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/log.h"

namespace tamrik::main_thread {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> posted;
};

// Never destroyed: threads owned by static objects may post while the process ends.
Queue& TheQueue() {
  static auto& queue = *new Queue;
  return queue;
}

std::atomic<std::thread::id> mainThread = std::this_thread::get_id();

// Swapping the list out lets work run, or be destroyed, without the lock, so it may itself call
// `Post`.
std::vector<std::function<void()>> TakePosted() {
  std::scoped_lock lock(TheQueue().mutex);
  return std::exchange(TheQueue().posted, {});
}

}  // namespace

void Claim() { mainThread = std::this_thread::get_id(); }

[[gnu::hot]] bool IsCurrent() {
  return mainThread.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

void Post(std::function<void()> work) {
  std::scoped_lock lock(TheQueue().mutex);
  TheQueue().posted.push_back(std::move(work));
}

// Work posted by running work lands in the new list and waits for the next call.
void RunPosted() {
  for (const auto& work : TakePosted()) Guarded(work);
}

void DropPosted() { TakePosted(); }

}  // namespace tamrik::main_thread
