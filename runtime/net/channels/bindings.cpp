#include "runtime/net/channels/bindings.h"

#include <variant>

#include "runtime/core/declare_service.h"
#include "runtime/net/channels/network_service_manager.h"
#include "runtime/net/channels/script_natives.h"
#include "runtime/net/channels/yasio_network_packet_handler.h"
#include "runtime/net/channels/yasio_ni.h"
#include "runtime/net/channels/yasio_socket.h"
#include "runtime/net/channels/yasio_utils.h"

namespace tamrik {
namespace {

using lua::Declare;
using Address = std::variant<int64_t, std::string>;

/// A script's view: over a copy of bytes, or within the bytes of a packet being delivered.
NativeDataView ViewOf(const Address& p, std::optional<int32_t> l) {
  if (const auto* bytes = std::get_if<std::string>(&p)) {
    // A negative length views none of the bytes.
    const size_t length =
        l ? static_cast<size_t>(std::clamp<int64_t>(*l, 0, bytes->size())) : bytes->size();
    return NativeDataView::Of(bytes->substr(0, length));
  }
  return NativeDataView::Within(std::get<int64_t>(p), l.value_or(0));
}

void DeclareViews() {
  Declare<ByteLease>("Yasio.API.ByteLease")
      .Property("Length", &ByteLease::Length)
      .Method("Dispose", &ByteLease::Dispose);

  lua::DeclareValue<NativeDataView>("Yasio.API.NativeDataView")
      .Factory("(p, l)",
               [](std::optional<Address> p, std::optional<int32_t> l) {
                 return p ? ViewOf(*p, l) : NativeDataView();
               })
      .StaticProperty("NullValue", [] { return NativeDataView::NullValue; })
      .Property("ptr", [](const NativeDataView& view) { return static_cast<int64_t>(view.ptr); })
      .Property("len", [](const NativeDataView& view) { return view.len; })
      .Method("Set(p, l)",
              [](NativeDataView& view, std::optional<Address> p, std::optional<int32_t> l) {
                view = p ? ViewOf(*p, l) : NativeDataView();
              })
      .Method("IsNull", &NativeDataView::IsNull)
      .Method("SetNull", &NativeDataView::SetNull)
      .Method("IsEmpty", &NativeDataView::IsEmpty);

  lua::DeclareValue<NativeUDTView>("Yasio.API.NativeUDTView")
      .Constructor<int64_t>("(p)")
      .StaticProperty("NullValue", [] { return NativeUDTView::NullValue; })
      .Property("ptr", [](const NativeUDTView& view) { return static_cast<int64_t>(view.ptr); })
      .Method("Set(p)", [](NativeUDTView& view, int64_t p) { view.Set(p); })
      .Method("IsNull", &NativeUDTView::IsNull);
}

void DeclareNatives() {
  using NI = YASIO_NI;
  using S = ScriptNatives;
  Declare<NI>("Yasio.API.YASIO_NI")
      .StaticProperty("LIBNAME", [] { return std::string(NI::LIBNAME); })
      .Static("yasio_init_globals(print)", &S::InitGlobals)
      .Static("yasio_create_service(channels, event)", &S::CreateService)
      .Static("yasio_destroy_service(service)", &S::DestroyService)
      .Static("yasio_open(service, channel, cmask)", &NI::yasio_open)
      .Static("yasio_close(service, channel)", &NI::yasio_close)
      .Static("yasio_close_handle(service, transport)", &NI::yasio_close_handle)
      .Static("yasio_write(service, transport, bytes)", &S::Write)
      .Static("yasio_write_ob(service, transport, ob)", &NI::yasio_write_ob)
      .Static("yasio_tcp_rtt(transport)", &NI::yasio_tcp_rtt)
      .Static("yasio_dispatch(service, most)", &S::Dispatch)
      .Static("yasio_bytes_transferred(service, channel)", &NI::yasio_bytes_transferred)
      .Static("yasio_connect_id(service, channel)", &NI::yasio_connect_id)
      .Static("yasio_set_option(service, option, text)", &NI::yasio_set_option)
      .Static("yasio_set_resolv_fn(service, resolve)", &S::SetResolver)
      .Static("yasio_set_print_fn(service, print)", &S::SetPrint)
      .Static("yasio_ob_new(capacity)", &NI::yasio_ob_new)
      .Static("yasio_ob_release(ob)", &NI::yasio_ob_release)
      .Static("yasio_ob_write_short(ob, value)", &NI::yasio_ob_write_short)
      .Static("yasio_ob_write_int(ob, value)", &NI::yasio_ob_write_int)
      .Static("yasio_ob_write_bytes(ob, bytes)", &S::WriteBytes)
      .Static("yasio_highp_time", &NI::yasio_highp_time)
      .Static("yasio_highp_clock", &NI::yasio_highp_clock)
      .Static("yasio_unwrap_ptr(data, offset)",
              [](intptr_t data, int offset) {
                return static_cast<int64_t>(NI::yasio_unwrap_ptr(data, offset));
              })
      .Static("yasio_unwrap_len(data, offset)", &NI::yasio_unwrap_len)
      .Static("DumpHex(buf, len, prefix)", &S::DumpHex)
      .Defaults(std::string());

  using E = NI::YEnums;
  const auto e = [](int value) { return static_cast<E>(value); };
  lua::DeclareEnum<E>("Yasio.API.YASIO_NI.YEnums", {{"YCM_CLIENT", e(1)},
                                                    {"YCM_SERVER", e(2)},
                                                    {"YCM_TCP", e(4)},
                                                    {"YCM_UDP", e(8)},
                                                    {"YCM_KCP", e(16)},
                                                    {"YCM_SSL", e(32)},
                                                    {"YCM_UDS", e(64)},
                                                    {"YCK_TCP_CLIENT", e(5)},
                                                    {"YCK_TCP_SERVER", e(6)},
                                                    {"YCK_UDP_CLIENT", e(9)},
                                                    {"YCK_UDP_SERVER", e(10)},
                                                    {"YCK_KCP_CLIENT", e(25)},
                                                    {"YCK_KCP_SERVER", e(26)},
                                                    {"YCK_SSL_CLIENT", e(37)},
                                                    {"YEK_CONNECT_RESPONSE", e(1)},
                                                    {"YEK_CONNECTION_LOST", e(2)},
                                                    {"YEK_PACKET", e(3)},
                                                    {"YCF_REUSEADDR", e(512)},
                                                    {"YCF_EXCLUSIVEADDRUSE", e(1024)},
                                                    {"YOPT_S_DEFERRED_EVENT", e(1)},
                                                    {"YOPT_S_RESOLV_FN", e(2)},
                                                    {"YOPT_S_PRINT_FN", e(3)},
                                                    {"YOPT_S_PRINT_FN2", e(4)},
                                                    {"YOPT_S_EVENT_CB", e(5)},
                                                    {"YOPT_S_DEFER_EVENT_CB", e(6)},
                                                    {"YOPT_S_TCP_KEEPALIVE", e(7)},
                                                    {"YOPT_S_NO_NEW_THREAD", e(8)},
                                                    {"YOPT_S_SSL_CACERT", e(9)},
                                                    {"YOPT_S_CONNECT_TIMEOUT", e(10)},
                                                    {"YOPT_S_CONNECT_TIMEOUTMS", e(11)},
                                                    {"YOPT_S_DNS_CACHE_TIMEOUT", e(12)},
                                                    {"YOPT_S_DNS_CACHE_TIMEOUTMS", e(13)},
                                                    {"YOPT_S_DNS_QUERIES_TIMEOUT", e(14)},
                                                    {"YOPT_S_DNS_QUERIES_TIMEOUTMS", e(15)},
                                                    {"YOPT_S_DNS_QUERIES_TRIES", e(16)},
                                                    {"YOPT_S_DNS_DIRTY", e(17)},
                                                    {"YOPT_S_DNS_LIST", e(18)},
                                                    {"YOPT_C_LFBFD_FN", e(101)},
                                                    {"YOPT_C_UNPACK_PARAMS", e(102)},
                                                    {"YOPT_C_LFBFD_PARAMS", e(102)},
                                                    {"YOPT_C_UNPACK_STRIP", e(103)},
                                                    {"YOPT_C_LFBFD_IBTS", e(103)},
                                                    {"YOPT_C_REMOTE_HOST", e(104)},
                                                    {"YOPT_C_REMOTE_PORT", e(105)},
                                                    {"YOPT_C_REMOTE_ENDPOINT", e(106)},
                                                    {"YOPT_C_LOCAL_HOST", e(107)},
                                                    {"YOPT_C_LOCAL_PORT", e(108)},
                                                    {"YOPT_C_LOCAL_ENDPOINT", e(109)},
                                                    {"YOPT_C_MOD_FLAGS", e(110)},
                                                    {"YOPT_C_MCAST_IF", e(111)},
                                                    {"YOPT_C_ENABLE_MCAST", e(112)},
                                                    {"YOPT_C_DISABLE_MCAST", e(113)},
                                                    {"YOPT_C_KCP_CONV", e(114)},
                                                    {"YOPT_T_CONNECT", e(115)},
                                                    {"YOPT_T_DISCONNECT", e(116)},
                                                    {"YOPT_B_SOCKOPT", e(201)}});
}

void DeclareManager() {
  lua::DeclareEnum<NetworkEventType>("Yasio.API.NetworkEventType",
                                     {{"CONNECT_SUCCESS", NetworkEventType::CONNECT_SUCCESS},
                                      {"CONNECT_FAILED", NetworkEventType::CONNECT_FAILED},
                                      {"CONNECTION_LOST", NetworkEventType::CONNECTION_LOST}});
  lua::DeclareEnum<NetworkEvent>("Yasio.API.NetworkEvent",
                                 {{"CONNECT_SUCCESS", NetworkEvent::CONNECT_SUCCESS},
                                  {"CONNECT_FAILED", NetworkEvent::CONNECT_FAILED},
                                  {"CONNECTION_LOST", NetworkEvent::CONNECTION_LOST},
                                  {"PACKET", NetworkEvent::PACKET}});

  using H = INetworkPacketHandler;
  Declare<H>("Yasio.API.INetworkPacketHandler")
      .Method("GetOptions(channel)", &H::GetOptions)
      .Method("GetHeaderSize", &H::GetHeaderSize)
      .Method("EncodePDU(cmd, ud, ob)", &H::EncodePDU)
      .Method("DecodePDU(d, len)",
              [](H& handler, const NativeDataView& d, int len) {
                if (len < 0 || len > d.len)
                  throw Error("a packet of {} bytes in a view of {}", len, d.len);
                return handler.DecodePDU(NativeDataView::Within(d.ptr, len));
              })
      .Method("HandleEvent(ev, cmd, ud, channel)", &H::HandleEvent);

  using L = NetworkEventListener;
  Declare<L>("Yasio.API.NetworkEventListener")
      .Method("OnConnectSuccess(channel)", &L::OnConnectSuccess)
      .Method("OnConnectFailed(ec, channel)", &L::OnConnectFailed)
      .Method("OnConnectionLost(ec, channel)", &L::OnConnectionLost);

  using M = NetworkServiceManager;
  using Open = void (M::*)(const std::string&, uint16_t, int, int);
  using OpenKind = void (M::*)(int, int);
  Declare<M>("Yasio.API.NetworkServiceManager")
      .StaticProperty("Instance", [] { return M::Instance().shared_from_this(); })
      .Static("HasInstance", &M::HasInstance)
      .Static("DestroyInstance", &M::DestroyInstance)
      .Transient("conv", &M::conv)
      .Method("Start(maxChannels, packeter)", &M::Start)
      .Method("Stop", &M::Stop)
      .Method("isRunning", &M::isRunning)
      .Method("Dispose", &M::Dispose)
      .Method("SetOption(opt, strParam)", &M::SetOption)
      .Method<Open>("Connect(address, port, type, channel)", &M::Connect)
      .Defaults(0)
      .Method<OpenKind>("Connect(type, channel)", &M::Connect)
      .Defaults(0)
      .Method<Open>("ListenAt(address, port, type, channel)", &M::ListenAt)
      .Method<OpenKind>("ListenAt(type, channel)", &M::ListenAt)
      .Method("Disconnect(channel)", &M::Disconnect)
      .Defaults(0)
      .Method("OnUpdate", &M::OnUpdate)
      .Method("AddEventListener(listener)", &M::AddEventListener)
      .Method("RemoveEventListener(listener)", &M::RemoveEventListener)
      .Method("SendSerializedMsg(cmd, ud, channel)", &M::SendSerializedMsg)
      .Defaults(0)
      .Method("NetworkIoEvent(kind, status, channel, sid, opaque)", &M::NetworkIoEvent);
}

void DeclareChannelSocket() {
  Declare<YasioUtils>("TamrikFramework.Platform.YasioUtils")
      .StaticField("MAX_CHANNELS", &YasioUtils::MAX_CHANNELS)
      .StaticField("VERSION", &YasioUtils::VERSION)
      .StaticField("FLAG", &YasioUtils::FLAG)
      .Static("Encode(msg)", &YasioUtils::Encode)
      .Static("Decode(ud)", &YasioUtils::Decode);

  Declare<YasioEvent, SocketEvent>("TamrikFramework.Platform.YasioEvent")
      .Constructor<>()
      .Transient("cmd", &YasioEvent::cmd);

  using P = YasioNetworkPacketHandler;
  Declare<P, INetworkPacketHandler>("TamrikFramework.Platform.YasioNetworkPacketHandler")
      .Constructor<>()
      .StaticProperty("PROTO_HEADER_SIZE", [] { return P::PROTO_HEADER_SIZE; })
      .Transient("handleEvent", &P::handleEvent);

  using Y = YasioSocket;
  DeclareService<Y, NetworkEventListener>("TamrikFramework.Platform.YasioSocket")
      .Property("network", [](Y& self) { return self.network; })
      .Transient("conv", &Y::conv)
      .Transient("Channel", &Y::Channel)
      .Method("SetConv(conv)", &Y::SetConv)
      .Method("CreateNetworkService", &Y::CreateNetworkService)
      .Method("DestoryNetworkService", &Y::DestoryNetworkService)
      .Method("Connect(host, port, type)", &Y::Connect)
      .Method("Disconnect", &Y::Disconnect)
      .Method("Send(cmd, data)", &Y::Send)
      .Method("OnEvent(tag, handler)", &Y::OnEvent)
      .Method("Emit(tag, event)", &Y::Emit)
      .Method("OnMessage(cmd, ud, channel)", &Y::OnMessage);
}

}  // namespace

void DeclareChannelTypes() {
  DeclareViews();
  DeclareNatives();
  DeclareManager();
  DeclareChannelSocket();
}

}  // namespace tamrik
