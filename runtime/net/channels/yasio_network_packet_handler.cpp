#include "runtime/net/channels/yasio_network_packet_handler.h"

#include <cstring>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "runtime/net/channels/yasio_ni.h"
#include "runtime/net/channels/yasio_utils.h"

namespace tamrik {
namespace {

constexpr std::string_view eventNames[] = {"", "CONNECT_SUCCESS", "CONNECT_FAILED",
                                           "CONNECTION_LOST", "PACKET"};

int32_t ReadInt(const unsigned char* bytes) {
  return static_cast<int32_t>(uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 |
                              uint32_t{bytes[2]} << 8 | bytes[3]);
}

void WriteInt(unsigned char* bytes, int32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[i] = static_cast<unsigned char>(uint32_t(value) >> (24 - 8 * i));
}

}  // namespace

std::string YasioNetworkPacketHandler::GetOptions(int channel) {
  return fmt::format("{};10485760;0;4;{}", channel, PROTO_HEADER_SIZE);
}

[[gnu::hot]] void YasioNetworkPacketHandler::EncodeHeader(int cmd, size_t bodySize,
                                                          unsigned char* header) {
  WriteInt(header, static_cast<int32_t>(bodySize) + 6);
  header[4] = YasioUtils::VERSION;
  WriteInt(header + 5, cmd);
  header[9] = YasioUtils::FLAG;
}

void YasioNetworkPacketHandler::EncodePDU(int cmd, const NativeDataView& ud, intptr_t ob) {
  const std::string_view body = ud.Bytes();
  // Counted from the bytes written, so that the frame always matches its length field. A small
  // message goes in one write, head and body together, as each write is a call into the library
  // and a look-up of the buffer there.
  constexpr size_t mostJoined = 2048;
  unsigned char frame[PROTO_HEADER_SIZE + mostJoined];
  EncodeHeader(cmd, body.size(), frame);
  if (body.size() <= mostJoined) {
    if (!body.empty()) std::memcpy(frame + PROTO_HEADER_SIZE, body.data(), body.size());
    YASIO_NI::yasio_ob_write_bytes(ob, frame, PROTO_HEADER_SIZE + static_cast<int>(body.size()));
  } else {
    YASIO_NI::yasio_ob_write_bytes(ob, frame, PROTO_HEADER_SIZE);
    YASIO_NI::yasio_ob_write_bytes(ob, body.data(), static_cast<int>(body.size()));
  }
}

[[gnu::hot]] INetworkPacketHandler::Decoded YasioNetworkPacketHandler::DecodePDU(
    NativeDataView packet) {
  const std::string_view bytes = packet.Bytes();
  if (bytes.size() < PROTO_HEADER_SIZE) {
    throw Error("a packet is at least {} bytes long, not {}", PROTO_HEADER_SIZE, bytes.size());
  }
  const auto* header = reinterpret_cast<const unsigned char*>(bytes.data());
  YasioUtils::VERSION = header[4];
  const int32_t cmd = ReadInt(header + 5);
  YasioUtils::FLAG = header[9];
  // The body is read in place, so there is no stream of its own: the packet's lease vouches for it.
  return {cmd,
          NativeDataView(packet.ptr + PROTO_HEADER_SIZE, packet.len - PROTO_HEADER_SIZE,
                         packet.TakeLease()),
          nullptr};
}

[[gnu::hot]] void YasioNetworkPacketHandler::HandleEvent(NetworkEvent ev, int cmd,
                                                         const NativeDataView& ud, int channel) {
  const auto index = static_cast<size_t>(ev);
  if (index == 0 || index >= std::size(eventNames)) throw Error("{} is no network event", index);
  LogInfo("HandleEvent, event={}, cmd={}, channel={}", eventNames[index], cmd, channel);
  if (ev != NetworkEvent::PACKET || !handleEvent) return;
  if (_handlerFixed) return handleEvent.GetTarget()->Invoke(cmd, ud, channel);
  handleEvent(cmd, ud, channel);
}

}  // namespace tamrik
