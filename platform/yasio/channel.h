#pragma once

#include <memory>

#include "platform/yasio/channel_settings.h"

namespace tamrik::yasio {

class Service;

/// An open channel: a client with its one connection, or a server with its peers. I/O thread.
class Channel {
 public:
  /// Null, after a failed connect response, for a kind that is not served.
  static std::shared_ptr<Channel> Open(Service& service, int index, int kind,
                                       const ChannelSettings& settings);

  virtual ~Channel() = default;

  /// Each open transport reports its loss with `status`; a connect under way fails with it.
  virtual void Close(int status) = 0;

 protected:
  virtual void Start() = 0;
};

}  // namespace tamrik::yasio
