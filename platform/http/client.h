#pragma once

#include <memory>

#include "platform/http/message.h"
#include "platform/http/transfer.h"

namespace tamrik::http {

/// Runs any number of exchanges on one thread of its own, which the first of them starts.
///
/// Servers are verified against the system's authorities, or against those in the file that the
/// environment variable SSL_CERT_FILE names.
class Client {
 public:
  Client();
  /// Stops.
  ~Client();

  /// Fails, and starts nothing, if the URL, the method, a header or the proxy is not acceptable.
  /// Any thread, callbacks included.
  std::shared_ptr<Transfer> Start(Request request, Completion completion = {});

  /// Aborts what is under way, and whatever is started later, and joins the thread. Not for a
  /// transfer's callback.
  void Stop();

 private:
  class Worker;
  std::unique_ptr<Worker> _worker;
};

}  // namespace tamrik::http
