/*
 * Registers with Lua the native channel library and the layers above it: byte views, the raw
 * `yasio_` functions, the service manager and the message socket. Native packets reach a script as
 * an address and a length, and `ViewOf` turns such a pair, or a string, into a `NativeDataView`.
 * With the manager, a packet goes from `OnUpdate` through `NetworkIoEvent` to the packet handler,
 * and `YasioSocket` raises it as "message". Views into a packet hold only during its delivery, so
 * a script that wants the bytes later has to copy them out.
 */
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
  // The variant decides: a string is copied, a number is taken as an address. The clamp runs in
  // signed 64 bits, because comparing a negative `int32_t` with the unsigned `size()` would turn
  // it into a huge number. For "hello", a length of -3 gives 0 bytes, 3 gives "hel", 99 gives all
  // 5, and no length gives 5 too. The cast to `size_t` comes after the clamp, so it never meets a
  // negative value.
  if (const auto* bytes = std::get_if<std::string>(&p)) {
    // A negative length views none of the bytes.
    const size_t length =
        l ? static_cast<size_t>(std::clamp<int64_t>(*l, 0, bytes->size())) : bytes->size();
    // `substr` makes a string of its own, so the view does not depend on the script's argument,
    // which may be gone after the call.
    return NativeDataView::Of(bytes->substr(0, length));
  }
  // The variant can hold only a number here, so `std::get` does not throw. An address has no size
  // to fall back on, so a missing length views 0 bytes and not the whole packet; pass the length
  // from `yasio_unwrap_len` with it.
  return NativeDataView::Within(std::get<int64_t>(p), l.value_or(0));
}

// Registers the types that carry bytes and addresses. They come first because the later groups use
// them in their signatures: `DecodePDU` takes a view, and `YasioUtils.Encode` gives one with its
// lease.
void DeclareViews() {
  // No constructor is declared, so scripts do not make a lease but get one from a call such as
  // `YasioUtils.Encode`. Disposing of it before the write would leave the view that came with it
  // stale.
  Declare<ByteLease>("Yasio.API.ByteLease")
      .DescribeType(
          "Vouches for the bytes that views point to, for as long as it is not disposed: a packet "
          "during its delivery, or a copy that it owns. A view whose lease is gone is stale, and "
          "is not followed.")
      .Property("Length", &ByteLease::Length)
      .Describe("Of the bytes it vouches for.")
      .Method("Dispose", &ByteLease::Dispose)
      .Describe("The views under it are stale from now on, and owned bytes are freed.");

  // `ptr` and `len` have getters only, so a script cannot change one without the other; `Set`
  // replaces the view as a whole. `NullValue` is returned by value on each read, so calling `Set`
  // on the result changes that copy and not the shared constant. `IsNull` asks about the address
  // and `IsEmpty` about the length, which makes `IsEmpty` the test to use before reading, as it
  // covers null views too.
  lua::DeclareValue<NativeDataView>("Yasio.API.NativeDataView")
      .DescribeType(
          "A view of bytes: a copy of a string, or a part of a packet being delivered. A view made "
          "from a number that no live packet holds fails, and so does one kept after its packet's "
          "delivery.")
      .Factory("(p, l)",
               [](std::optional<Address> p, std::optional<int32_t> l) {
                 // Without `p` the result is a null view, and `l` is ignored. An empty string is
                 // not the same as no `p`: it goes through `ViewOf` and becomes a view over a copy
                 // of 0 bytes.
                 return p ? ViewOf(*p, l) : NativeDataView();
               })
      .Describe(
          "From a string and a length (a negative one views none of it, more than it has views "
          "all), or from an address that `yasio_unwrap_ptr` gave and a length.")
      .StaticProperty("NullValue", [] { return NativeDataView::NullValue; })
      .Property("ptr", [](const NativeDataView& view) { return static_cast<int64_t>(view.ptr); })
      .Describe("The address, for `DumpHex` and `yasio_unwrap_…`; 0 for a null view.")
      .Property("len", [](const NativeDataView& view) { return view.len; })
      .Describe("In bytes.")
      .Method("Set(p, l)",
              [](NativeDataView& view, std::optional<Address> p, std::optional<int32_t> l) {
                // The new view is built completely before it is assigned, so if `ViewOf` throws on
                // a bad address, the script's view keeps what it had. Address and length change
                // together.
                view = p ? ViewOf(*p, l) : NativeDataView();
              })
      .Describe("Views other bytes, as the constructor does.")
      .Method("IsNull", &NativeDataView::IsNull)
      .Describe("True for a view of no address at all.")
      .Method("SetNull", &NativeDataView::SetNull)
      .Method("IsEmpty", &NativeDataView::IsEmpty)
      .Describe("True for a view of no bytes, null or not.");

  // Declares neither a length nor a way to read bytes, so scripts can only carry the address, test
  // it for null and hand it on as a number. Use `NativeDataView` where bytes are to be read.
  lua::DeclareValue<NativeUDTView>("Yasio.API.NativeUDTView")
      .DescribeType("An address of the library's, such as a message's user data, as a number.")
      .Constructor<int64_t>("(p)")
      .StaticProperty("NullValue", [] { return NativeUDTView::NullValue; })
      .Property("ptr", [](const NativeUDTView& view) { return static_cast<int64_t>(view.ptr); })
      .Describe("The address; 0 for `NullValue`, for which `IsNull` is true.")
      .Method("Set(p)", [](NativeUDTView& view, int64_t p) { view.Set(p); })
      .Method("IsNull", &NativeUDTView::IsNull);
}

// Binds the flat functions of the library and then its constants. Entries that take script
// functions or byte strings go through `ScriptNatives`, as do destroying and dispatching a
// service; the others, which take handles, numbers or option text, are bound straight to
// `YASIO_NI`. A new function that takes a callback belongs in the first group.
void DeclareNatives() {
  using NI = YASIO_NI;
  using S = ScriptNatives;
  // The calls build on each other: create a service, open a channel, then call `yasio_dispatch`
  // again and again, since events reach the script only inside it. Sending through a buffer takes
  // four steps: `yasio_ob_new`, the `yasio_ob_write_` calls, `yasio_write_ob` and
  // `yasio_ob_release`; leaving out the last one leaks the buffer, because writing does not
  // consume it. Byte order shows in the result: the value 258 becomes 01 02 as a short and 00 00
  // 01 02 as an int. `DumpHex` of the bytes 10 and 255 with the prefix "0x" gives "0x0A,0xFF,",
  // with the comma at the end.
  Declare<NI>("Yasio.API.YASIO_NI")
      .StaticProperty("LIBNAME", [] { return std::string(NI::LIBNAME); })
      .Describe(
          "The channel library's name, \"yasio\"; it is loaded on first use from beside the "
          "runtime's own library.")
      .Static("yasio_init_globals(print)", &S::InitGlobals)
      .Describe(
          "`print(level, text)` hears the library's lines that belong to no service, such as a "
          "handle it does not know; nil silences them.")
      .Static("yasio_create_service(channels, event)", &S::CreateService)
      .Describe(
          "A service of that many channels, whose `event(kind, status, channel, transport, data)` "
          "is called inside `yasio_dispatch`. Scripts may give at most 8 functions of each kind at "
          "a time.")
      .Static("yasio_destroy_service(service)", &S::DestroyService)
      .Describe("Stops the service and closes its channels; the handle is refused from then on.")
      .Static("yasio_open(service, channel, cmask)", &NI::yasio_open)
      .Describe(
          "Opens a channel of a kind from `YEnums`: TCP client 5, server 6, UDP 9 and 10, KCP 25 "
          "and 26.")
      .Static("yasio_close(service, channel)", &NI::yasio_close)
      .Describe("Closes the channel and every connection on it.")
      .Static("yasio_close_handle(service, transport)", &NI::yasio_close_handle)
      .Describe("Closes one connection, by the transport that its events gave.")
      .Static("yasio_write(service, transport, bytes)", &S::Write)
      .Describe("The bytes are a string.")
      .Static("yasio_write_ob(service, transport, ob)", &NI::yasio_write_ob)
      .Describe("Sends what the output buffer holds; the buffer stays the script's to release.")
      .Static("yasio_tcp_rtt(transport)", &NI::yasio_tcp_rtt)
      .Describe("The system's round-trip time, in microseconds.")
      .Static("yasio_dispatch(service, most)", &S::Dispatch)
      .Describe("Calls the service's event function for at most `most` waiting events.")
      .Static("yasio_bytes_transferred(service, channel)", &NI::yasio_bytes_transferred)
      .Describe("Of the packets received on the channel.")
      .Static("yasio_connect_id(service, channel)", &NI::yasio_connect_id)
      .Describe("Counts the channel's connections.")
      .Static("yasio_set_option(service, option, text)", &NI::yasio_set_option)
      .Describe(
          "An option of `YEnums` and its values as text; the ones the library does not serve are "
          "refused with a line to the print function.")
      .Static("yasio_set_resolv_fn(service, resolve)", &S::SetResolver)
      .Describe(
          "`resolve(host)` gives the address to connect to instead, at most 63 characters, or nil "
          "to fail the connect; a nil function leaves it to the system.")
      .Static("yasio_set_print_fn(service, print)", &S::SetPrint)
      .Describe("`print(level, text)` hears the service's lines; nil silences them.")
      .Static("yasio_ob_new(capacity)", &NI::yasio_ob_new)
      .Describe(
          "A new output buffer, with room for `capacity` bytes to begin with; it grows to at most "
          "64 MiB.")
      .Static("yasio_ob_release(ob)", &NI::yasio_ob_release)
      .Describe("Frees the buffer; the handle is refused from then on.")
      .Static("yasio_ob_write_short(ob, value)", &NI::yasio_ob_write_short)
      .Describe("Appends 2 bytes, big-endian.")
      .Static("yasio_ob_write_int(ob, value)", &NI::yasio_ob_write_int)
      .Describe("Appends 4 bytes, big-endian.")
      .Static("yasio_ob_write_bytes(ob, bytes)", &S::WriteBytes)
      .Static("yasio_highp_time", &NI::yasio_highp_time)
      .Describe("Microseconds of the wall clock.")
      .Static("yasio_highp_clock", &NI::yasio_highp_clock)
      .Describe("Microseconds of a steady clock.")
      .Static("yasio_unwrap_ptr(data, offset)",
              [](intptr_t data, int offset) {
                // Lua gets the address as a 64-bit integer, the type that `ViewOf` takes in its
                // number branch. Ask `yasio_unwrap_len` with the same `data` and `offset`, or
                // address and length would describe different ranges. The number keeps nothing
                // alive, so make the view and use it within the event call that gave `data`.
                return static_cast<int64_t>(NI::yasio_unwrap_ptr(data, offset));
              })
      .Describe("The address of the packet that an event's `data` holds, for a `NativeDataView`.")
      .Static("yasio_unwrap_len(data, offset)", &NI::yasio_unwrap_len)
      .Describe("The length of that packet.")
      .Static("DumpHex(buf, len, prefix)", &S::DumpHex)
      .Defaults(std::string())
      .Describe(
          "Each byte as `prefix`, two upper-case hexadecimal digits and a comma; `buf` is a string "
          "or the address of a packet being delivered, and address 0 gives the empty text.");

  using E = NI::YEnums;
  // Lets the table below use plain numbers. `static_cast` does not check that a number has a named
  // enumerator, so a mistyped entry still compiles and reaches scripts as it stands.
  const auto e = [](int value) { return static_cast<E>(value); };
  // The `YCK_` kinds are sums of `YCM_` bits: a TCP client is 4 + 1 = 5, a UDP server 8 + 2 = 10,
  // an SSL client 32 + 4 + 1 = 37. KCP runs over UDP and carries both bits, so its client is 16 +
  // 8 + 1 = 25. The `YCF_` flags use bits above these and can be added to a kind: 5 + 512 = 517.
  // The groups share one enum but not one numbering: 1 is a mask bit, an event kind and a service
  // option, and 102 and 103 have two names each. A number alone therefore does not tell its name.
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

// Registers the event names, the two interfaces that a service talks to, and then the manager that
// takes objects of both: a packet handler in `Start` and listeners in `AddEventListener`.
void DeclareManager() {
  // The entries name the C++ enumerators themselves, so their numbers follow the enum, unlike the
  // literal table of `YEnums`.
  lua::DeclareEnum<NetworkEventType>("Yasio.API.NetworkEventType",
                                     {{"CONNECT_SUCCESS", NetworkEventType::CONNECT_SUCCESS},
                                      {"CONNECT_FAILED", NetworkEventType::CONNECT_FAILED},
                                      {"CONNECTION_LOST", NetworkEventType::CONNECTION_LOST}});
  // A type of its own that repeats the three names above and adds `PACKET`. It is what
  // `HandleEvent` receives, so do not mix its values with those of `NetworkEventType` by number.
  lua::DeclareEnum<NetworkEvent>("Yasio.API.NetworkEvent",
                                 {{"CONNECT_SUCCESS", NetworkEvent::CONNECT_SUCCESS},
                                  {"CONNECT_FAILED", NetworkEvent::CONNECT_FAILED},
                                  {"CONNECTION_LOST", NetworkEvent::CONNECTION_LOST},
                                  {"PACKET", NetworkEvent::PACKET}});

  using H = INetworkPacketHandler;
  // No constructor is declared; `YasioNetworkPacketHandler` is the kind that scripts can make.
  // `EncodePDU` and `DecodePDU` are the two directions of one format, so a change to the header
  // has to reach both, and `GetHeaderSize` with them.
  Declare<H>("Yasio.API.INetworkPacketHandler")
      .DescribeType("How a service frames its packets.")
      .Method("GetOptions(channel)", &H::GetOptions)
      .Describe(
          "The channel's framing as text: the channel, the largest frame, the length field's "
          "offset and size, and the header's size. Kept for scripts; the service frames TCP itself "
          "and does not ask.")
      .Method("GetHeaderSize", &H::GetHeaderSize)
      .Describe("In bytes.")
      .Method("EncodePDU(cmd, ud, ob)", &H::EncodePDU)
      .Describe("Writes the header and the body to the output buffer `ob`.")
      .Method("DecodePDU(d, len)",
              [](H& handler, const NativeDataView& d, int len) {
                // A negative `len` needs its own test, because it would pass the comparison with
                // `d.len`. For a view of 20 bytes, 20 passes and 21 is refused. The check comes
                // before the new view is made, so that view cannot reach past the one the script
                // gave.
                if (len < 0 || len > d.len)
                  throw Error("a packet of {} bytes in a view of {}", len, d.len);
                // Makes a second view from the same address, cut to `len`, so the handler sees
                // exactly the packet even if the script's view is longer. The script's view stays
                // as it was. `Within` looks at the address again, so a view kept after its
                // packet's delivery fails here instead of being read.
                return handler.DecodePDU(NativeDataView::Within(d.ptr, len));
              })
      .Describe(
          "The command and the body of a packet of `len` bytes of the view, which is at least a "
          "header long; a length beyond the view is an error.")
      .Method("HandleEvent(ev, cmd, ud, channel)", &H::HandleEvent)
      .Describe("Hears a `NetworkEvent` with its command and body.");

  using L = NetworkEventListener;
  // No constructor is declared. `YasioSocket` has this type as its base and so can be given to
  // `AddEventListener`.
  Declare<L>("Yasio.API.NetworkEventListener")
      .DescribeType("Hears how a service's channels connect and part; `ec` is the status.")
      .Method("OnConnectSuccess(channel)", &L::OnConnectSuccess)
      .Method("OnConnectFailed(ec, channel)", &L::OnConnectFailed)
      .Method("OnConnectionLost(ec, channel)", &L::OnConnectionLost);

  using M = NetworkServiceManager;
  using Open = void (M::*)(const std::string&, uint16_t, int, int);
  using OpenKind = void (M::*)(int, int);
  // `Connect` and `ListenAt` are overloaded with the same two parameter lists, so `Open` and
  // `OpenKind` pick the overload for both. With the default channel, `Connect(5)` connects channel
  // 0 as a TCP client to the address set before; `ListenAt` has no default, so its channel has to
  // be given. `Instance` hands out a shared owner: a script that kept it across `DestroyInstance`
  // still holds the old, disposed manager and has to read `Instance` again. Ask `HasInstance`
  // first during shutdown, since reading `Instance` makes a manager if there is none.
  Declare<M>("Yasio.API.NetworkServiceManager")
      .DescribeType(
          "Owns one native channel service. One that is not running ignores its calls, with an "
          "info line.")
      .StaticProperty("Instance", [] { return M::Instance().shared_from_this(); })
      .Describe("The one manager, made on first use.")
      .Static("HasInstance", &M::HasInstance)
      .Describe("Without making one.")
      .Static("DestroyInstance", &M::DestroyInstance)
      .Describe("Stops and disposes of the manager; `Instance` then makes a new one.")
      .Transient("conv", &M::conv)
      .Describe("The KCP conversation of the KCP clients that `Connect` opens.")
      .Method("Start(maxChannels, packeter)", &M::Start)
      .Describe(
          "Starts the service with that many channels and a packet handler; nothing changes if it "
          "is running already.")
      .Method("Stop", &M::Stop)
      .Describe("Closes every channel and ends the native service; `Start` may begin it again.")
      .Method("isRunning", &M::isRunning)
      .Method("Dispose", &M::Dispose)
      .Describe("Stops it, and empties `Instance` if it is the one there.")
      .Method("SetOption(opt, strParam)", &M::SetOption)
      .Describe("An option of `YASIO_NI.YEnums` with its values as text.")
      .Method<Open>("Connect(address, port, type, channel)", &M::Connect)
      .Defaults(0)
      .Describe("Connects a channel (0 by default) of that kind to the address.")
      .Method<OpenKind>("Connect(type, channel)", &M::Connect)
      .Defaults(0)
      .Describe("Connects a channel to the address set on it before.")
      .Method<Open>("ListenAt(address, port, type, channel)", &M::ListenAt)
      .Describe("Opens a server channel; it takes at most 1024 connections or peers.")
      .Method<OpenKind>("ListenAt(type, channel)", &M::ListenAt)
      .Describe("Opens a server channel on the address set on it before.")
      .Method("Disconnect(channel)", &M::Disconnect)
      .Describe("Closes the channel's connections; listeners hear `OnConnectionLost`.")
      .Defaults(0)
      .Method("OnUpdate", &M::OnUpdate)
      .Describe(
          "Delivers the events that have arrived, at most 128; the first failure of a handler "
          "reaches the caller once they are delivered, later ones are logged.")
      .Method("AddEventListener(listener)", &M::AddEventListener)
      .Describe(
          "Held weakly: it hears nothing once scripts drop it. Adding one twice, or nil, does "
          "nothing.")
      .Method("RemoveEventListener(listener)", &M::RemoveEventListener)
      .Describe("Listeners hear of connections in `OnUpdate`; one not added is ignored.")
      .Method("SendSerializedMsg(cmd, ud, channel)", &M::SendSerializedMsg)
      .Defaults(0)
      .Describe(
          "Frames and writes one message of the command and the viewed bytes on the channel's "
          "session.")
      .Method("NetworkIoEvent(kind, status, channel, sid, opaque)", &M::NetworkIoEvent)
      .Describe(
          "What `OnUpdate` does with one native event (`YEnums.YEK_…`): tells the listeners and "
          "the packet handler of a connection made, failed or lost, and hands a packet to the "
          "handler to decode.");
}

// Registers the ready-made message protocol on top of the manager: the packet format, its event,
// the packet handler and the socket that scripts use. Their bases come from `DeclareManager` and,
// for the event, from `DeclareTransports`.
void DeclareChannelSocket() {
  // The fields before the body take 4 + 1 + 4 + 1 = 10 bytes, so an uncompressed body of 5 bytes
  // makes a packet of 15. `VERSION` and `FLAG` are static, so everything that uses this format
  // shares them, and receiving steers sending: after a packet with flag 2 arrives, the next
  // `Encode` compresses, until another packet or a script sets the flag back. `Decode` reads the
  // same `FLAG`, so call it for a packet before the next one arrives and overwrites the value.
  Declare<YasioUtils>("TamrikFramework.Platform.YasioUtils")
      .DescribeType(
          "The packet of the channel socket: a 4-byte big-endian length, `VERSION`, a 4-byte "
          "big-endian command, `FLAG`, then the body.")
      .StaticField("MAX_CHANNELS", &YasioUtils::MAX_CHANNELS)
      .Describe("Of the socket's service.")
      .StaticField("VERSION", &YasioUtils::VERSION)
      .Describe(
          "The version byte of the next packet sent, 12 at first; every packet received overwrites "
          "it.")
      .StaticField("FLAG", &YasioUtils::FLAG)
      .Describe(
          "The flag byte of the next packet sent, 1 at first; 2 compresses the body. Every packet "
          "received overwrites it.")
      .Static("Encode(msg)", &YasioUtils::Encode)
      .Describe(
          "A view of the body to send, compressed while `FLAG` is 2, and the lease that owns its "
          "bytes: dispose of it after the write.")
      .Static("Decode(ud)", &YasioUtils::Decode)
      .Describe(
          "The viewed body copied out as a string, and inflated while `FLAG` is 2; a damaged or "
          "too large compressed body is an error.");

  // `Tag`, `Msg` and `Data` come from `SocketEvent`, so only the command is added. Unlike its base
  // it is made without arguments, and the fields are filled in afterwards.
  Declare<YasioEvent, SocketEvent>("TamrikFramework.Platform.YasioEvent")
      .DescribeType("What the channel socket's handlers receive.")
      .Constructor<>()
      .Transient("cmd", &YasioEvent::cmd)
      .Describe("The command of a \"message\".");

  using P = YasioNetworkPacketHandler;
  // Implements the interface for the format of `YasioUtils` and passes decoded packets to
  // `handleEvent`, which a script can replace. `PROTO_HEADER_SIZE` counts the length field alone:
  // version, command and flag follow it, so the body starts at byte 10 and not at byte 4. It is
  // given through a getter, without a setter.
  Declare<P, INetworkPacketHandler>("TamrikFramework.Platform.YasioNetworkPacketHandler")
      .Constructor<>()
      .StaticProperty("PROTO_HEADER_SIZE", [] { return P::PROTO_HEADER_SIZE; })
      .Describe("4: the length field.")
      .Transient("handleEvent", &P::handleEvent)
      .Describe("Gets the packets: command, body, channel.");

  using Y = YasioSocket;
  // The usual order is `OnEvent`, `CreateNetworkService`, `SetConv` if KCP is used, `Connect`,
  // then `Send`. A handler for "open" has to be added before `CreateNetworkService`, which raises
  // the event before it returns. The `type` of `Connect` is not a `YEnums` kind: 2 means KCP,
  // while 25, the KCP client of that enum, counts as "anything else" and gives TCP. The spelling
  // `DestoryNetworkService` is the name that scripts call, so correcting it would break them.
  DeclareService<Y, NetworkEventListener>("TamrikFramework.Platform.YasioSocket")
      .DescribeType(
          "Messages of a command number and a byte body over one channel, as a TCP, UDP or KCP "
          "client. The events reach their handlers in the frame loop, at most 128 a frame.")
      .Property("network", [](Y& self) { return self.network; })
      .Transient("conv", &Y::conv)
      .Describe("The KCP conversation id; `SetConv` sets it.")
      .Transient("Channel", &Y::Channel)
      .Describe("The channel it uses, 0.")
      .Method("SetConv(conv)", &Y::SetConv)
      .Describe("The KCP conversation id of the next connection.")
      .Method("CreateNetworkService", &Y::CreateNetworkService)
      .Describe("Starts the service; \"open\" is raised at once.")
      .Method("DestoryNetworkService", &Y::DestoryNetworkService)
      .Describe("Stops the service.")
      .Method("Connect(host, port, type)", &Y::Connect)
      .Describe(
          "`type` 1 is UDP, 2 KCP and anything else TCP. \"connect\" follows, or \"connectError\" "
          "with `Msg` \"ec:\" and the status (a connect times out after 10 s).")
      .Method("Disconnect", &Y::Disconnect)
      .Describe("\"connectClose\" follows; `Connect` again reconnects.")
      .Method("Send(cmd, data)", &Y::Send)
      .Describe("One packet of the command and the body's bytes.")
      .Method("OnEvent(tag, handler)", &Y::OnEvent)
      .Describe(
          "`handler(e)` gets every event of that name: \"open\", \"connect\", \"connectError\", "
          "\"connectClose\", \"message\" (with `cmd` and `Data`), or \"*\" for all. The first "
          "handler of a tag stays; later ones are ignored. A failing handler is logged and holds "
          "up nothing.")
      .Method("Emit(tag, event)", &Y::Emit)
      .Describe("Calls the handlers of that tag now.")
      .Method("OnMessage(cmd, ud, channel)", &Y::OnMessage)
      .Describe(
          "What the service does with a packet: raises \"message\" with its command and body.");
}

}  // namespace

// Goes from the lowest layer up: views, native functions, manager, socket. `DeclareManager` has to
// stay ahead of `DeclareChannelSocket`, whose packet handler and socket name its two interfaces as
// their bases.
void DeclareChannelTypes() {
  DeclareViews();
  DeclareNatives();
  DeclareManager();
  DeclareChannelSocket();
}

}  // namespace tamrik
