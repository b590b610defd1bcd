/*
 * Registers with Lua the HTTP, download and message-socket types, then has the channels register
 * theirs; no request or connection starts here. `DeclareNetTypes` runs the groups in turn, and
 * each group is one chain of calls per type. Within a chain `DescribeType` speaks of the type,
 * while `Describe` and `Defaults` belong to the member added just before them, so they have to
 * move with it. The quoted signature names the arguments for scripts and the C++ types come from
 * the member pointer or the template arguments, so a change to one needs the other. Fields held in
 * a `Synchronized` go through `DeclareShared` instead of `Transient`.
 */
#include "runtime/net/bindings.h"

#include "runtime/core/declare_service.h"
#include "runtime/net/channels/bindings.h"
#include "runtime/net/http/http_manager.h"
#include "runtime/net/http/http_request.h"
#include "runtime/net/net_system.h"
#include "runtime/net/sockets/comm_socket.h"
#include "runtime/net/sockets/kcp_socket.h"
#include "runtime/net/sockets/socket.h"

namespace tamrik {
namespace {

using lua::Declare;
using Text = std::optional<std::string>;

/// A field that another thread reads or writes too.
template <class T, class Value>
lua::Declaration<T> DeclareShared(std::string_view name, Synchronized<Value> T::*field) {
  // `T` and `Value` are deduced from the member pointer, and the declaration is returned so that a
  // caller can chain `Describe`. A script that reads the field, changes the value and writes it
  // back makes two separate calls, `Get` and `Set`, and another thread may get in between. The
  // uses here come after the `Declare` of the same type, which `Extend` then adds to. A pointer to
  // an inherited member deduces the base class: `&CommSocket::onOpen` would extend `SocketTask`.
  return lua::Extend<T>().Property(
      name, [field](T& self) { return (self.*field).Get(); },
      [field](T& self, Value value) { (self.*field).Set(std::move(value)); });
}

// Registers the single exchange and its response, the queued answer and the file download, and
// last the manager, whose `Post` takes the handler type of `ResponseEvent`.
void DeclareHttp() {
  // `Start` is a lambda because scripts pass only the request, while the C++ method also wants the
  // HTTP client. The client is fetched from `NetSystem` on each call, so registration does not
  // touch that system. The body grows by parts: `SetPostData` with "a=1" and then with "b=2"
  // leaves "a=1&b=2" in `postBuilder`.
  Declare<HTTPRequest>("TamrikFramework.Platform.HTTPRequest")
      .DescribeType(
          "One HTTP exchange with the whole response; for a body alone, `HttpManager:Post` is "
          "shorter. Once started it runs to its end, or to the end of the game, whether or not the "
          "script keeps the request.")
      .Constructor<std::string, std::string_view, int, HTTPRequest::Completion>(
          "(url, method, timeout, callback)")
      .Describe(
          "`method` is upper-cased; `timeout` is how many milliseconds the exchange may stand "
          "still; `callback(response)` gets an `HTTPResponse` once, on the main thread in a later "
          "frame.")
      .StaticField("ERR_EXCEPTION", &HTTPRequest::ERR_EXCEPTION)
      .Describe("-1, the `StatusCode` of an exchange that broke off.")
      .Transient("ContentType", &HTTPRequest::contentType)
      .Describe("Sent as the Content-Type header unless `SetHeaders` gives one; nil sends none.")
      .Transient("postBuilder", &HTTPRequest::postBuilder)
      .Describe("The body so far, as `SetPostData` and `AddPostData` build it; nil for none.")
      .Method("SetHeaders(headers)", &HTTPRequest::SetHeaders)
      .Describe(
          "A JSON object whose members are all one-line texts, as text; nil for none. Checked by "
          "`Start`.")
      .Method("SetPostData(data)", &HTTPRequest::SetPostData)
      .Describe(
          "Appends a part to the body as it is, after a \"&\" if there is one already. Only "
          "\"POST\" sends the body. The first call may not give nil: \"\" stands for an empty "
          "body.")
      .Method("AddPostData(key, value)", &HTTPRequest::AddPostData)
      .Describe(
          "Appends the form field \"key=value\", with every byte of the value percent-encoded.")
      .Method("SetProxy(host, port)", &HTTPRequest::SetProxy)
      .Describe("An HTTP proxy to go through; a nil host for none.")
      .Method("Start",
              [](HTTPRequest& self) { self.Start(*engine::GetSystem<NetSystem>().HttpClient()); })
      .Describe(
          "Sends the request and returns once its body is written. A request that cannot be built "
          "(a URL that is not http or https, bad headers, a bad proxy) is an error here and calls "
          "nothing; any other ends with one call of the callback.");

  // Read `Error` together with `StatusCode`: a 404 leaves an empty text there, a broken exchange
  // has -1 and a reason, and a 200 has nil. Testing `Error` for nil therefore tells success,
  // except for "HEAD", where the field carries the length.
  Declare<HTTPResponse>("TamrikFramework.Platform.HTTPResponse")
      .Constructor<Text>("(bytes)")
      .Describe("A response holding these bytes, for a script's own tests.")
      .Transient("StatusCode", &HTTPResponse::statusCode)
      .Describe("The HTTP status, or -1 for an exchange that failed or broke off.")
      .Transient("Error", &HTTPResponse::error)
      .Describe(
          "Why the exchange failed; empty for a status other than 200, nil for a 200; the content "
          "length for \"HEAD\".")
      .Method("GetResponseText", &HTTPResponse::GetResponseText)
      .Describe("The body as it came, of a 200 response only (not of \"HEAD\"); nil otherwise.")
      .Method("SaveResponseToFile(fileName)", &HTTPResponse::SaveResponseToFile)
      .Describe(
          "Writes the body, if there is one, into the data folder's \"StreamingAssets\"; a name "
          "that would leave that folder is an error.");

  // `responseText` is optional so that nil, for a failure or another status, stays distinct from a
  // 200 whose body is empty. `HttpManager:Post` uses the same `Handler` type, so a change to it
  // alters both signatures.
  Declare<ResponseEvent>("TamrikFramework.Platform.ResponseEvent")
      .DescribeType(
          "A finished `Post` that waits for its frame: the service calls `callBack(responseText)` "
          "with it.")
      .Constructor<Text, ResponseEvent::Handler>("(responseText, callBack)")
      .Transient("responseText", &ResponseEvent::responseText)
      .Describe("The answer's body, of a 200 response only; nil otherwise.")
      .Transient("callBack", &ResponseEvent::callBack);

  // `Progress`, `Status` and `TotalLength` are bound to C++ methods, so each read asks the
  // download anew. With 300 of 1200 bytes present, `Progress` is 0.25. A `Status` of 0 means
  // running or closed, so a script that polls tells the two apart by `Error` or by remembering its
  // own `Close`. `GetDownLoadFileSize` waits for the server, so a call from the frame loop holds
  // the frame up.
  Declare<HTTPDownLoad>("TamrikFramework.Platform.HTTPDownLoad")
      .DescribeType(
          "Downloads one URL into one file on a thread of its own, asking only for the bytes that "
          "the file lacks; `HttpManager:DownLoadFile` reports on it each frame.")
      .Constructor<std::string, std::string, int>("(url, savePath, timeout)")
      .Describe("`timeout` is how many milliseconds a request may stand still.")
      .Property("Progress", &HTTPDownLoad::Progress)
      .Describe(
          "The share of the file that is there, from 0 to 1; 0 until the end when the server "
          "announced no length.")
      .Property("Status", &HTTPDownLoad::Status)
      .Describe(
          "0 while it runs (and after `Close`), 1 once the file is whole, -1 after a failure.")
      .Property("TotalLength", &HTTPDownLoad::TotalLength)
      .Describe("In bytes, as the server announced it; -1 if it announced none.")
      .Method("DownLoad", &HTTPDownLoad::DownLoad)
      .Describe(
          "Starts it; it runs only once. The bytes already in the file are kept, so a later "
          "download of the same URL resumes from them.")
      .Method("GetDownLoadFileSize", &HTTPDownLoad::GetDownLoadFileSize)
      .Describe("Asks the server and waits for the answer: the announced length in bytes, or -1.")
      .Method("Close", &HTTPDownLoad::Close)
      .Describe("Stops writing before it returns and keeps the partial file; `Status` stays 0.");
  // Kept out of the chain above because `Error` is a `Synchronized` field: the download runs on
  // its own thread while scripts read it.
  DeclareShared("Error", &HTTPDownLoad::Error)
      .Describe("Why it failed or was closed; nil while all goes well.");

  using T = HttpManager;
  using Handler = ResponseEvent::Handler;
  using Timed = void (T::*)(std::string, std::string_view, Text, const std::string&, int, Handler);
  using Plain = void (T::*)(std::string, std::string_view, Text, const std::string&, Handler);
  // `Post` is overloaded, so `&T::Post` alone names no single function, and the pointer types
  // given to `Method` pick one each. `Timed` and `Plain` have to match the C++ parameters exactly,
  // or these lines do not compile. Both overloads go under one script name and differ in the
  // integer before the handler: six arguments with a time-out, five without. No constructor is
  // declared, since the manager is registered as a service.
  DeclareService<T>("TamrikFramework.Platform.HttpManager")
      .Method<Timed>("Post(url, method, headers, data, timeout, callBack)", &T::Post)
      .Describe(
          "`callBack(body)` gets the body of a 200 response, or nil for any other status or a "
          "failure, on the main thread, one answer a frame in the order they completed. `method` "
          "is upper-cased and only \"POST\" sends `data`; `headers` is a JSON object of texts, or "
          "nil; `timeout` is in milliseconds. Returns once the body is written; a request that "
          "cannot be built is an error and calls nothing. Answers take wall-clock time, however "
          "fast the frames run.")
      .Method<Plain>("Post(url, method, headers, data, callBack)", &T::Post)
      .Describe("The same with a time-out of 5000 ms.")
      .Method("DownLoadFile(url, savePath, callback)", &T::DownLoadFile)
      .Describe(
          "One download at a time, resuming from what the file holds. `callback(status, progress, "
          "error)` is called each frame with (0, share, nil), then once with (1, 1, nil) or (-1, "
          "share, reason). While another runs, it is told (-1, 0, \"其他文件正在下载\") and this "
          "gives nil.")
      .Static("FindNextAvailableUDPPort(startPort)", &T::FindNextAvailableUDPPort)
      .Describe(
          "\"127.0.0.1:\" and a UDP port that was free a moment ago, whatever `startPort` is.");
}

// Registers the event that handlers receive, the transport base with its two kinds, and the UDP
// socket beneath KCP. `SocketTask` and its handlers come before `CommSocket` and `KcpSocket`,
// which name it as their base and add only a constructor.
void DeclareTransports() {
  // Which field counts depends on `Tag`: `Msg` goes with "connectError" and `Data` with "message",
  // so a handler for "*" looks at `Tag` first. The channel socket's `YasioEvent` is declared on
  // this type, so a member added here concerns it too.
  Declare<SocketEvent>("TamrikFramework.Platform.SocketEvent")
      .DescribeType("What a socket's handlers receive.")
      .Constructor<Text>("(msg)")
      .Transient("callback", &SocketEvent::callback)
      .Describe("Carried for scripts; nothing in the runtime sets or calls it.")
      .Transient("Tag", &SocketEvent::Tag)
      .Describe("The event's name: \"connect\", \"message\", \"connectError\" or \"connectClose\".")
      .Transient("Msg", &SocketEvent::Msg)
      .Describe("The text of a \"connectError\".")
      .Transient("Data", &SocketEvent::Data)
      .Describe("The bytes of a \"message\".");

  // No constructor is declared, so scripts get a transport as a `CommSocket` or a `KcpSocket`. Set
  // the handlers before `Connect`, because reports come from another thread and may arrive before
  // the next script line runs. Mind the callback order, which differs: `Send` takes `fail` before
  // `success`, `Close` takes `success` before `fail`.
  Declare<SocketTask>("TamrikFramework.Platform.SocketTask")
      .DescribeType(
          "A transport: one connection that carries messages and reports from its own thread. "
          "`Sockets.Socket` drives one for you.")
      .StaticField("Connecting", &SocketTask::Connecting)
      .StaticField("Open", &SocketTask::Open)
      .StaticField("Closing", &SocketTask::Closing)
      .StaticField("Closed", &SocketTask::Closed)
      .Transient("ReadyState", &SocketTask::ReadyState)
      .Describe("`Connecting` (0), `Open` (1), `Closing` (2) or `Closed` (3).")
      .Method("Connect", &SocketTask::Connect)
      .Describe("Starts connecting; `onOpen` or `onError` tells how it went.")
      .Method("Send(data, fail, success)", &SocketTask::Send)
      .Describe(
          "Sends one message. `success()` once it is taken, `fail(code)` if it cannot be; an empty "
          "message is dropped.")
      .Method("Close(success, fail)", &SocketTask::Close)
      .Describe("Closes the connection; `onClose` follows.");
  // The four handlers are set by scripts and read by the transport's own thread when it reports,
  // so they go through `DeclareShared` rather than into the chain above.
  DeclareShared("onOpen", &SocketTask::onOpen).Describe("Called when the connection is open.");
  DeclareShared("onClose", &SocketTask::onClose)
      .Describe("Called once the connection has closed, whoever closed it.");
  DeclareShared("onMessage", &SocketTask::onMessage)
      .Describe("Called with a `SocketEvent` whose `Data` holds each message's bytes.");
  DeclareShared("onError", &SocketTask::onError)
      .Describe("Called with a `SocketEvent` whose `Msg` says what failed.");

  // States, handlers and methods come from `SocketTask`; only the URL is new. A server that
  // answers in text messages raises no `onMessage` here, so it has to send binary ones.
  Declare<CommSocket, SocketTask>("TamrikFramework.Platform.CommSocket")
      .DescribeType(
          "The WebSocket transport: each message is one binary WebSocket message, and text "
          "messages are dropped.")
      .Constructor<std::string>("(url)");
  // Takes the whole `Config`, whose `url` then holds "host:port". `Config` is registered later, by
  // `DeclareSocket`, so this signature names it ahead of its declaration. Being open at once does
  // not show that a server is there; a silent one is noticed when `timeoutSec` runs out.
  Declare<KcpSocket, SocketTask>("TamrikFramework.Platform.KcpSocket")
      .DescribeType("The KCP transport over UDP. KCP has no handshake, so it is open at once.")
      .Constructor<const Config&>("(config)");
  // Declared without a base: it is the socket that a transport works with and not a `SocketTask`,
  // so it offers scripts no handlers, `Connect` or `Send`.
  Declare<KcpClient>("TamrikFramework.Platform.KcpClient")
      .DescribeType(
          "The UDP socket of a KCP transport, bound on every local address; port 0 takes any that "
          "is free.")
      .Constructor<int>("(port)")
      .Property("Connected", &KcpClient::Connected)
      .Describe("Whether it has been given its remote end; UDP itself makes no connection.");
}

// Registers the settings, the queued event and the socket that joins them: a `Config` picks the
// transport, its reports wait as `Message` objects, and `Socket` hands each `e` to the handlers of
// its `tag`.
void DeclareSocket() {
  // `enableUdp` decides how `url` is read and whether the KCP fields count at all. The units
  // differ: `timeoutSec` is in seconds and `kcpInterval` in milliseconds, so at the defaults of 60
  // and 10 the KCP clock ticks 6000 times before a silent server is given up.
  Declare<Config>("TamrikFramework.Platform.Sockets.Config")
      .DescribeType("What a socket is built from. All but `url` and `enableUdp` are for KCP only.")
      .Constructor<>()
      .Transient("url", &Config::url)
      .Describe("A WebSocket URL (\"ws://\" or \"wss://\"), or \"host:port\" for KCP.")
      .Transient("enableUdp", &Config::enableUdp)
      .Describe("KCP over UDP instead of WebSocket.")
      .Transient("conv", &Config::conv)
      .Describe("The KCP conversation id that both ends must share; 123 by default.")
      .Transient("port", &Config::port)
      .Describe("The local UDP port; 0 takes any that is free.")
      .Transient("timeoutSec", &Config::timeoutSec)
      .Describe(
          "Seconds the server may stay silent before the connection ends with \"connectError\"; 60 "
          "by default.")
      .Transient("kcpInterval", &Config::kcpInterval)
      .Describe("The KCP clock's tick, in milliseconds; 10 by default.")
      .Transient("sndWnd", &Config::sndWnd)
      .Describe("The send window, in segments; 256 by default.")
      .Transient("rcvWnd", &Config::rcvWnd)
      .Describe("The receive window, in segments; 256 by default.");

  // Name and event travel together because the transport reports on its own thread, while script
  // handlers may run only on the main one.
  Declare<Message>("TamrikFramework.Platform.Sockets.Message")
      .DescribeType("An event that waits for the main thread: its name and its `SocketEvent`.")
      .Constructor<>()
      .Transient("tag", &Message::tag)
      .Describe("The event's name: \"connect\", \"message\", \"connectError\" or \"connectClose\".")
      .Transient("e", &Message::e);

  // `Defaults` fills the last parameters, so leaving out `conv` and `port` in the factory makes
  // both 123; a script that wants any free local port passes 0. The `EventOnceHandlers` lambda
  // returns `byTag` by value, so scripts receive a copy of that member and not a reference into
  // the socket. `Emit` calls handlers on the caller's stack, past the queue that `OnUpdate`
  // empties. As with the transport, `Send` takes its failure callback first and `CloseSocketTask`
  // its success callback first.
  Declare<Socket>("TamrikFramework.Platform.Sockets.Socket")
      .DescribeType(
          "The scripts' message socket over WebSocket or KCP. It queues what its transport reports "
          "and hands the events of the current socket to their handlers once a frame, on the main "
          "thread.")
      .Factory("(id, enableUdp, url, conv, port)", &Socket::Create)
      .Defaults(123, 123)
      .Describe(
          "Makes the current socket, the one whose events are handed over from now on. `id` is not "
          "used; `url` is a WebSocket URL, or \"host:port\" with `enableUdp`; `conv` and `port` "
          "are for KCP.")
      .Constructor<lua::Required<Config>>("(config)")
      .Describe(
          "Makes a socket that is not the current one, so its events wait until it becomes so.")
      .Transient("Url", &Socket::Url)
      .Describe("What it connects to, as it was made with; nil for none.")
      .Property("EventOnceHandlers", [](Socket& self) { return self.EventOnceHandlers.byTag; })
      .Describe("The handlers of `OnceEvent` still waiting, by event name.")
      .Property("Conv", &Socket::Conv)
      .Describe("The KCP conversation id it was made with.")
      .Property("Port", &Socket::Port)
      .Describe("The local UDP port it was made with; 0 took any that was free.")
      .Transient("IsMsgBind", &Socket::IsMsgBind)
      .Describe("Kept for scripts; nothing in the runtime reads it.")
      .Method("OnEvent(tag, handler)", &Socket::OnEvent)
      .Describe(
          "`handler(e)` gets every event of that name: \"connect\", \"message\", \"connectError\", "
          "\"connectClose\", or \"*\" for all. The first handler of a name stays; a later one is "
          "ignored.")
      .Method("OnceEvent(tag, handler)", &Socket::OnceEvent)
      .Describe("As `OnEvent`, for the next event of that name only.")
      .Method("Emit(tag, socketEvent)", &Socket::Emit)
      .Describe(
          "Calls the handlers of that name now. A handler's failure skips the rest and reaches the "
          "caller.")
      .Method("IsSocketStatus(status)", &Socket::IsSocketStatus)
      .Describe("`status` is \"connect\", \"connecting\", \"close\" or \"closing\".")
      .Method("ConnectSocketTask(tag)", &Socket::ConnectSocketTask)
      .Describe(
          "Opens the transport unless it is open or on its way; \"connect\", or \"connectError\" "
          "and \"connectClose\", follows in a later frame. `tag` is not used, and an empty URL is "
          "an error.")
      .Method("Send(data, sendFail, sendSuccess)", &Socket::Send)
      .Describe(
          "Sends one message of bytes. Unless connected, `sendFail(-1)` is called at once; "
          "otherwise one of the two follows.")
      .Method("CloseSocketTask(success, fail)", &Socket::CloseSocketTask)
      .Describe("Closes the transport, keeping the handlers; \"connectClose\" follows.")
      .Method("DestroySocketTask", &Socket::DestroySocketTask)
      .Describe(
          "Closes, drops the handlers of `OnEvent`, and leaves no socket current, whichever was.")
      .Static("OnUpdate", &Socket::OnUpdate)
      .Describe(
          "Hands over the current socket's queued events now; the runtime does it once a frame.");
}

}  // namespace

// The order puts each base type ahead of the types declared on it. A new group that derives from
// one of these types belongs after the group that registers it.
void DeclareNetTypes() {
  DeclareHttp();
  DeclareTransports();
  DeclareSocket();
  // Follows `DeclareTransports` because the channels declare `YasioEvent` with `SocketEvent` as
  // its base.
  DeclareChannelTypes();
}

}  // namespace tamrik
