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
void DeclareShared(std::string_view name, Synchronized<Value> T::*field) {
  lua::Extend<T>().Property(
      name, [field](T& self) { return (self.*field).Get(); },
      [field](T& self, Value value) { (self.*field).Set(std::move(value)); });
}

void DeclareHttp() {
  Declare<HTTPRequest>("TamrikFramework.Platform.HTTPRequest")
      .Constructor<std::string, std::string_view, int, HTTPRequest::Completion>(
          "(url, method, timeout, callback)")
      .StaticField("ERR_EXCEPTION", &HTTPRequest::ERR_EXCEPTION)
      .Transient("ContentType", &HTTPRequest::contentType)
      .Transient("postBuilder", &HTTPRequest::postBuilder)
      .Method("SetHeaders(headers)", &HTTPRequest::SetHeaders)
      .Method("SetPostData(data)", &HTTPRequest::SetPostData)
      .Method("AddPostData(key, value)", &HTTPRequest::AddPostData)
      .Method("SetProxy(host, port)", &HTTPRequest::SetProxy)
      .Method("Start",
              [](HTTPRequest& self) { self.Start(*engine::GetSystem<NetSystem>().HttpClient()); });

  Declare<HTTPResponse>("TamrikFramework.Platform.HTTPResponse")
      .Constructor<Text>("(bytes)")
      .Transient("StatusCode", &HTTPResponse::statusCode)
      .Transient("Error", &HTTPResponse::error)
      .Method("GetResponseText", &HTTPResponse::GetResponseText)
      .Method("SaveResponseToFile(fileName)", &HTTPResponse::SaveResponseToFile);

  Declare<ResponseEvent>("TamrikFramework.Platform.ResponseEvent")
      .Constructor<Text, ResponseEvent::Handler>("(responseText, callBack)")
      .Transient("responseText", &ResponseEvent::responseText)
      .Transient("callBack", &ResponseEvent::callBack);

  Declare<HTTPDownLoad>("TamrikFramework.Platform.HTTPDownLoad")
      .Constructor<std::string, std::string, int>("(url, savePath, timeout)")
      .Property("Progress", &HTTPDownLoad::Progress)
      .Property("Status", &HTTPDownLoad::Status)
      .Property("TotalLength", &HTTPDownLoad::TotalLength)
      .Method("DownLoad", &HTTPDownLoad::DownLoad)
      .Method("GetDownLoadFileSize", &HTTPDownLoad::GetDownLoadFileSize)
      .Method("Close", &HTTPDownLoad::Close);
  DeclareShared("Error", &HTTPDownLoad::Error);

  using T = HttpManager;
  using Handler = ResponseEvent::Handler;
  using Timed = void (T::*)(std::string, std::string_view, Text, const std::string&, int, Handler);
  using Plain = void (T::*)(std::string, std::string_view, Text, const std::string&, Handler);
  DeclareService<T>("TamrikFramework.Platform.HttpManager")
      .Method<Timed>("Post(url, method, headers, data, timeout, callBack)", &T::Post)
      .Method<Plain>("Post(url, method, headers, data, callBack)", &T::Post)
      .Method("DownLoadFile(url, savePath, callback)", &T::DownLoadFile)
      .Static("FindNextAvailableUDPPort(startPort)", &T::FindNextAvailableUDPPort);
}

void DeclareTransports() {
  Declare<SocketEvent>("TamrikFramework.Platform.SocketEvent")
      .Constructor<Text>("(msg)")
      .Transient("callback", &SocketEvent::callback)
      .Transient("Tag", &SocketEvent::Tag)
      .Transient("Msg", &SocketEvent::Msg)
      .Transient("Data", &SocketEvent::Data);

  Declare<SocketTask>("TamrikFramework.Platform.SocketTask")
      .StaticField("Connecting", &SocketTask::Connecting)
      .StaticField("Open", &SocketTask::Open)
      .StaticField("Closing", &SocketTask::Closing)
      .StaticField("Closed", &SocketTask::Closed)
      .Transient("ReadyState", &SocketTask::ReadyState)
      .Method("Connect", &SocketTask::Connect)
      .Method("Send(data, fail, success)", &SocketTask::Send)
      .Method("Close(success, fail)", &SocketTask::Close);
  DeclareShared("onOpen", &SocketTask::onOpen);
  DeclareShared("onClose", &SocketTask::onClose);
  DeclareShared("onMessage", &SocketTask::onMessage);
  DeclareShared("onError", &SocketTask::onError);

  Declare<CommSocket, SocketTask>("TamrikFramework.Platform.CommSocket")
      .Constructor<std::string>("(url)");
  Declare<KcpSocket, SocketTask>("TamrikFramework.Platform.KcpSocket")
      .Constructor<const Config&>("(config)");
  Declare<KcpClient>("TamrikFramework.Platform.KcpClient")
      .Constructor<int>("(port)")
      .Property("Connected", &KcpClient::Connected);
}

void DeclareSocket() {
  Declare<Config>("TamrikFramework.Platform.Sockets.Config")
      .Constructor<>()
      .Transient("url", &Config::url)
      .Transient("enableUdp", &Config::enableUdp)
      .Transient("conv", &Config::conv)
      .Transient("port", &Config::port)
      .Transient("timeoutSec", &Config::timeoutSec)
      .Transient("kcpInterval", &Config::kcpInterval)
      .Transient("sndWnd", &Config::sndWnd)
      .Transient("rcvWnd", &Config::rcvWnd);

  Declare<Message>("TamrikFramework.Platform.Sockets.Message")
      .Constructor<>()
      .Transient("tag", &Message::tag)
      .Transient("e", &Message::e);

  Declare<Socket>("TamrikFramework.Platform.Sockets.Socket")
      .Factory("(id, enableUdp, url, conv, port)", &Socket::Create)
      .Defaults(123, 123)
      .Constructor<lua::Required<Config>>("(config)")
      .Transient("Url", &Socket::Url)
      .Property("EventOnceHandlers", [](Socket& self) { return self.EventOnceHandlers.byTag; })
      .Property("Conv", &Socket::Conv)
      .Property("Port", &Socket::Port)
      .Transient("IsMsgBind", &Socket::IsMsgBind)
      .Method("OnEvent(tag, handler)", &Socket::OnEvent)
      .Method("OnceEvent(tag, handler)", &Socket::OnceEvent)
      .Method("Emit(tag, socketEvent)", &Socket::Emit)
      .Method("IsSocketStatus(status)", &Socket::IsSocketStatus)
      .Method("ConnectSocketTask(tag)", &Socket::ConnectSocketTask)
      .Method("Send(data, sendFail, sendSuccess)", &Socket::Send)
      .Method("CloseSocketTask(success, fail)", &Socket::CloseSocketTask)
      .Method("DestroySocketTask", &Socket::DestroySocketTask)
      .Static("OnUpdate", &Socket::OnUpdate);
}

}  // namespace

void DeclareNetTypes() {
  DeclareHttp();
  DeclareTransports();
  DeclareSocket();
  DeclareChannelTypes();
}

}  // namespace tamrik
