#include "platform/http/curl_request.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace tamrik::http {
namespace {

constexpr const char* allowedSchemes = "http,https";
constexpr long maxRedirects = 20;

/// What HTTP allows as a method or a header's name.
bool IsToken(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) {
    return c > ' ' && c < 127 && !Contains("\"(),/:;<=>?@[\\]{}", {&c, 1});
  });
}

bool IsOneLine(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) == text.npos;
}

}  // namespace

CurlRequest::CurlRequest(const Request& request) : _handle(curl_easy_init()) {
  if (!_handle) throw Error("the HTTP request cannot be set up");
  SetUrl(request.url);
  SetMethod(request);
  SetHeaders(request);
  SetProxy(request.proxy);
  Set(CURLOPT_NOSIGNAL, 1L);
  Set(CURLOPT_BUFFERSIZE, receiveBufferBytes);
  if (const char* authorities = std::getenv("SSL_CERT_FILE")) Set(CURLOPT_CAINFO, authorities);
}

void CurlRequest::Check(CURLcode result) {
  if (result != CURLE_OK)
    throw Error("the HTTP request is refused: {}", curl_easy_strerror(result));
}

void CurlRequest::SetUrl(const std::string& url) {
  const std::string lowered = ToLowerAscii(url);
  const std::string escaped = ReplaceAll(url, " ", "%20");
  const CurlPointer<CURLU, curl_url_cleanup> parsed(curl_url());
  if (!(lowered.starts_with("http://") || lowered.starts_with("https://")) || !IsOneLine(url) ||
      curl_url_set(parsed.get(), CURLUPART_URL, escaped.c_str(), 0) != CURLUE_OK) {
    throw Error("\"{}\" is not an http or https URL", url);
  }
  Set(CURLOPT_URL, escaped.c_str());
  Set(CURLOPT_PROTOCOLS_STR, allowedSchemes);
  Set(CURLOPT_REDIR_PROTOCOLS_STR, allowedSchemes);
  Set(CURLOPT_FOLLOWLOCATION, 1L);
  Set(CURLOPT_MAXREDIRS, maxRedirects);
}

void CurlRequest::SetMethod(const Request& request) {
  if (!IsToken(request.method)) throw Error("\"{}\" is not an HTTP method", request.method);
  if (request.method == "HEAD") {
    Set(CURLOPT_NOBODY, 1L);
  } else if (request.method == "POST") {
    Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    Set(CURLOPT_POSTFIELDS, request.body.data());
  } else if (request.method != "GET") {
    Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
}

void CurlRequest::SetHeaders(const Request& request) {
  for (const auto& [name, value] : request.headers) {
    if (!IsToken(name)) throw Error("\"{}\" is not an HTTP header name", name);
    if (!IsOneLine(value)) throw Error("the value of the HTTP header {} is not one line", name);
    // To libcurl "Name;" is an empty header, and "Name:" takes out one it would add by itself.
    AddHeaderLine(Trim(value).empty() ? name + ";" : name + ": " + value);
  }
  const auto addDefault = [&](const std::string& name, const std::string& value) {
    if (!request.HasHeader(name)) AddHeaderLine(name + ":" + value);
  };
  addDefault("Content-Type", "");
  addDefault("Expect", "");
  // Servers wait for the body of these unless they are told that there is none.
  if (request.method == "PUT" || request.method == "PATCH") addDefault("Content-Length", " 0");
  if (request.rangeStart) addDefault("Range", fmt::format(" bytes={}-", *request.rangeStart));
  Set(CURLOPT_HTTPHEADER, _headerLines.get());
}

void CurlRequest::SetProxy(const std::optional<Proxy>& proxy) {
  // The empty texts keep the environment's proxy settings out.
  Set(CURLOPT_NOPROXY, "");
  if (!proxy) return Set(CURLOPT_PROXY, "");

  const std::string url = fmt::format("http://{}:{}", proxy->host, proxy->port);
  const CurlPointer<CURLU, curl_url_cleanup> parsed(curl_url());
  if (proxy->port < 1 || !IsOneLine(url) || proxy->host.find_first_of("/?#") != url.npos ||
      curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    throw Error("\"{}\" with port {} is not a proxy's address", proxy->host, proxy->port);
  }
  Set(CURLOPT_PROXY, url.c_str());
}

void CurlRequest::AddHeaderLine(const std::string& line) {
  curl_slist* const lines = curl_slist_append(_headerLines.get(), line.c_str());
  if (!lines) Check(CURLE_OUT_OF_MEMORY);
  if (!_headerLines) _headerLines.reset(lines);
}

}  // namespace tamrik::http
