#pragma once

#include <cstdint>

#include "platform/http/message.h"

namespace tamrik::http {

/// An exchange under way. Dropping the handle lets it run on. Any thread.
class Transfer {
 public:
  virtual ~Transfer() = default;

  /// Of the body, so far.
  virtual int64_t ReceivedBytes() const = 0;
  /// The body's announced length; -1 before the answer, or if it gives none.
  virtual int64_t ExpectedBytes() const = 0;

  /// Whether it has ended, its completion included.
  virtual bool IsDone() const = 0;
  /// Blocks until it is done. The response is valid while the transfer is.
  virtual Response& Wait() = 0;
  /// Blocks until the request's body has been written (true) or the exchange is done without that.
  virtual bool WaitUntilSent() = 0;

  /// Ends it with an error. None of its callbacks, not even the completion, is running or will run
  /// once this has returned.
  virtual void Abort() = 0;
};

}  // namespace tamrik::http
