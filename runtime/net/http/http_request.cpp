/*
 * Collects the settings of one HTTP request, hands the built message to a client and turns the
 * outcome into a response for the callback. Settings count only if made before the start, which
 * builds the message once. With a body, the starting thread waits for the write and reports its
 * failure, while the client's handler reports every later outcome. Whether the request was sent
 * decides between the two, so they do not both report.
 */
#include "runtime/net/http/http_request.h"

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace tamrik {
namespace {

constexpr int statusOk = 200;

// {"X-Id": "7"} gives one header, while {"X-Id": 7} throws, and so does a JSON array.
http::Headers ParseHeaders(std::string_view text) {
  const Json json = ParseJson(text);
  if (!json.is_object()) throw Error("the request's headers are not a JSON object");
  http::Headers headers;
  for (const auto& [name, value] : json.items()) {
    if (!value.is_string()) throw Error("the value of the header {} is not a JSON text", name);
    headers.emplace_back(name, value.get<std::string>());
  }
  return headers;
}

void CallBack(const HTTPRequest::Completion& callback, int code, std::string error) {
  LogInfo("Handle Http Callback code:{0}, error:{1}", code, error);
  const auto response = std::make_shared<HTTPResponse>();
  response->statusCode = code;
  response->error = std::move(error);
  callback(response);
}

void CallBackWithBody(const HTTPRequest::Completion& callback, int code, std::string bytes) {
  LogInfo("Handle Http Callback code:{0}", code);
  const auto response = std::make_shared<HTTPResponse>(std::move(bytes));
  response->statusCode = code;
  callback(response);
}

// The order matters: a failed exchange is told by its error text before its status is looked at.
// Statuses such as 204 and 206 count as other than 200 and arrive without a body.
void OnResponse(const HTTPRequest::Completion& callback, bool isHead, http::Response& response) {
  if (!response.error.empty()) {
    CallBack(callback, HTTPRequest::ERR_EXCEPTION, response.error);
  } else if (response.status != statusOk) {
    CallBack(callback, response.status, "");
  } else if (isHead) {
    CallBack(callback, statusOk, std::to_string(response.contentLength));
  } else {
    CallBackWithBody(callback, statusOk, std::move(response.body));
  }
}

}  // namespace

HTTPRequest::HTTPRequest(std::string url, std::string_view method, int timeout, Completion callback)
    : url(std::move(url)), timeout(timeout), callback(std::move(callback)), method(method) {
  // Changes ASCII letters only, so "post" becomes "POST". The comparisons with "POST" and "HEAD"
  // further down rely on it.
  for (char& letter : this->method) {
    if (letter >= 'a' && letter <= 'z') letter -= 'a' - 'A';
  }
}

// Joins the parts with "&": "a=1" and then "b=2" give "a=1&b=2". A missing text throws as the
// first part, but later adds nothing except the separator.
void HTTPRequest::SetPostData(const std::optional<std::string>& data) {
  if (!postBuilder) {
    if (!data) throw Error("the request's body text is missing; give \"\" for none");
    postBuilder.emplace();
  }
  if (!postBuilder->empty()) *postBuilder += '&';
  if (data) *postBuilder += *data;
}

void HTTPRequest::AddPostData(const std::string& key, std::string_view value) {
  SetPostData(key + "=" + UrlEncode(value));
}

void HTTPRequest::SetProxy(const std::optional<std::string>& host, int port) {
  proxy = host ? std::optional(http::Proxy{*host, port}) : std::nullopt;
}

void HTTPRequest::Start(http::Client& client) {
  if (request) throw Error("a request is started only once");
  LogInfo("Handle Http Request Start");
  // Bad headers throw here, before the client has the request, so the callback stays silent and
  // `request` stays null.
  http::Request message = Build();
  // The failure to write a body is reported on this thread, and every other on the client's.
  const bool hasBody = !message.body.empty();
  request = client.Start(std::move(message),
                         [=, callback = callback, isHead = method == "HEAD"](auto& response) {
                           if (response.requestSent || !hasBody)
                             OnResponse(callback, isHead, response);
                         });
  if (hasBody) WritePostData();
}

void HTTPRequest::WritePostData() {
  // Once the body is out, the client's handler reports the rest.
  if (request->WaitUntilSent()) return;
  const std::string failure = request->Wait().error;
  Log(LogLevel::Info, failure);
  CallBack(callback, ERR_EXCEPTION, failure);
}

http::Request HTTPRequest::Build() const {
  http::Request message{
      .url = url, .method = method, .proxy = proxy, .timeout = std::chrono::milliseconds(timeout)};
  if (headers) message.headers = ParseHeaders(*headers);
  // A content type among the JSON headers wins over the field.
  if (contentType && !message.HasHeader("Content-Type")) {
    message.headers.emplace_back("Content-Type", *contentType);
  }
  // For other methods the body stays empty, so `Start` does not wait either.
  if (method == "POST" && postBuilder) message.body = *postBuilder;
  return message;
}

// "a b" becomes "%61%20%62": letters and digits are encoded too.
std::string HTTPRequest::UrlEncode(std::string_view text) {
  std::string encoded;
  for (const char& byte : text) encoded += "%" + ToHex({&byte, 1});
  return encoded;
}

}  // namespace tamrik
