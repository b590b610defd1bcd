#pragma once

#include <functional>

/// The thread that runs the frames, and the queue through which other threads reach it.
namespace tamrik::main_thread {

/// Makes the calling thread the main thread. Until then it is the thread that loaded the library.
void Claim();

bool IsCurrent();

/// Has `work` run on the main thread at the start of the next frame. Any thread.
void Post(std::function<void()> work);

/// Runs, in order, what was posted before this call, logging failures.
void RunPosted();

/// Drops what was posted and has not run.
void DropPosted();

}  // namespace tamrik::main_thread
