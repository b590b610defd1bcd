/*
 * Makes the channel object that serves a given kind and starts it, or reports a failed connect for
 * other kinds.
 */
#include "platform/yasio/channel.h"

#include "platform/yasio/datagram_channel.h"
#include "platform/yasio/service.h"
#include "platform/yasio/tcp_channels.h"

namespace tamrik::yasio {

std::shared_ptr<Channel> Channel::Open(Service& service, int index, int kind,
                                       const ChannelSettings& settings) {
  std::shared_ptr<Channel> channel;
  switch (kind) {
    case 5:
      channel = std::make_shared<TcpClient>(service, index, settings);
      break;
    case 6:
      channel = std::make_shared<TcpServer>(service, index, settings);
      break;
    case 9:
    // DatagramChannel takes the kind apart by its bits: 9 and 10 are plain client and server, 25
    // and 26 the same plus 16 for KCP.
    case 10:
    case 25:
    case 26:
      channel = std::make_shared<DatagramChannel>(service, index, kind, settings);
      break;
    default:
      service.Print()(1, "channel kind {} is not served", kind);
      service.ConnectFailed(index, YASIO_ERR_UNSUPPORTED);
      return nullptr;
  }
  // Not done in the constructor, since starting needs shared_from_this, which works only once a
  // shared_ptr owns the channel.
  channel->Start();
  return channel;
}

}  // namespace tamrik::yasio
