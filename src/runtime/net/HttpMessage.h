#pragma once
// HTTP request and response messages: method, address, header fields and a
// body. A request is built by its sender and then used by one send at a time
// (handlers may change its headers on the way down); a response belongs to
// whoever receives it. Neither is thread-safe.

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/net/HttpContent.h"
#include "runtime/net/HttpHeaders.h"
#include "runtime/net/HttpStatusCode.h"
#include "runtime/net/Uri.h"

namespace Runtime::Net {

class HttpClient;

// A request method: a token, compared ignoring case and sent upper case.
class HttpMethod {
public:
    // FormatException when `method` is not a token.
    explicit HttpMethod(std::string_view method);

    static HttpMethod Get() { return HttpMethod("GET"); }
    static HttpMethod Post() { return HttpMethod("POST"); }
    static HttpMethod Put() { return HttpMethod("PUT"); }
    static HttpMethod Delete() { return HttpMethod("DELETE"); }
    static HttpMethod Head() { return HttpMethod("HEAD"); }
    static HttpMethod Patch() { return HttpMethod("PATCH"); }
    static HttpMethod Options() { return HttpMethod("OPTIONS"); }

    const std::string& Method() const noexcept { return m_method; }
    const std::string& ToString() const noexcept { return m_method; }

    friend bool operator==(const HttpMethod& a, const HttpMethod& b) noexcept { return a.m_method == b.m_method; }

private:
    std::string m_method;
};

// What the transport takes in for one request. By default it follows redirects (see
// HttpTransport) and takes a body of any length. With FollowRedirects off, an answer of 300 to
// 399 faults the send with HttpRequestException and nothing is sent on to the address it names;
// with MaxResponseContentBytes above 0, a body longer than that (declared or as it arrives) faults
// the send the same way, and the transfer stops reading at the bound.
struct HttpTransferLimits {
    bool FollowRedirects = true;
    size_t MaxResponseContentBytes = 0;
};

class HttpRequestMessage {
public:
    HttpRequestMessage() : m_method(HttpMethod::Get()) {}
    HttpRequestMessage(HttpMethod method, std::optional<Uri> requestUri)
        : m_method(std::move(method)), m_requestUri(std::move(requestUri)) {}

    const HttpMethod& Method() const noexcept { return m_method; }
    void SetMethod(HttpMethod method) { m_method = std::move(method); }
    // Relative until a client resolves it against its base address.
    const std::optional<Uri>& RequestUri() const noexcept { return m_requestUri; }
    void SetRequestUri(std::optional<Uri> requestUri) { m_requestUri = std::move(requestUri); }

    HttpHeaders& Headers() noexcept { return m_headers; }
    const HttpHeaders& Headers() const noexcept { return m_headers; }
    // Null: no body.
    const std::shared_ptr<HttpContent>& Content() const noexcept { return m_content; }
    void SetContent(std::shared_ptr<HttpContent> content) { m_content = std::move(content); }

    const HttpTransferLimits& TransferLimits() const noexcept { return m_transferLimits; }
    void SetTransferLimits(HttpTransferLimits limits) noexcept { m_transferLimits = limits; }

    // "Method: GET, RequestUri: '...', Headers: {...}" for diagnostics. The
    // values of Authorization, Proxy-Authorization and of the headers named
    // in `hiddenHeaders` are written as "***".
    std::string ToString(const std::vector<std::string>& hiddenHeaders = {}) const;

private:
    friend class HttpClient;

    HttpMethod m_method;
    std::optional<Uri> m_requestUri;
    HttpHeaders m_headers;
    std::shared_ptr<HttpContent> m_content;
    HttpTransferLimits m_transferLimits;
    // A message goes through a client once.
    std::atomic<bool> m_sent = false;
};

class HttpResponseMessage {
public:
    explicit HttpResponseMessage(HttpStatusCode statusCode = HttpStatusCode::OK)
        : m_statusCode(statusCode), m_content(std::make_shared<HttpContent>()) {}

    HttpStatusCode StatusCode() const noexcept { return m_statusCode; }
    void SetStatusCode(HttpStatusCode statusCode) noexcept { m_statusCode = statusCode; }
    int32_t StatusCodeValue() const noexcept { return static_cast<int32_t>(m_statusCode); }
    // 200 to 299.
    bool IsSuccessStatusCode() const noexcept { return StatusCodeValue() >= 200 && StatusCodeValue() <= 299; }

    // The phrase the server sent, else the standard one for the status.
    std::string ReasonPhrase() const;
    void SetReasonPhrase(std::optional<std::string> reasonPhrase);

    // Protocol version as received ("1.1", "2").
    const std::string& Version() const noexcept { return m_version; }
    void SetVersion(std::string version) { m_version = std::move(version); }

    HttpHeaders& Headers() noexcept { return m_headers; }
    const HttpHeaders& Headers() const noexcept { return m_headers; }
    // Never null: a response without a body has empty content.
    const std::shared_ptr<HttpContent>& Content() const noexcept { return m_content; }
    void SetContent(std::shared_ptr<HttpContent> content);

    // The request this answers, once a client has sent it.
    const std::shared_ptr<HttpRequestMessage>& RequestMessage() const noexcept { return m_requestMessage; }
    void SetRequestMessage(std::shared_ptr<HttpRequestMessage> request) { m_requestMessage = std::move(request); }

    // "StatusCode: 404, ReasonPhrase: 'Not Found', Version: 1.1, Content: ..., Headers: {...}";
    // hidden headers as for requests.
    std::string ToString(const std::vector<std::string>& hiddenHeaders = {}) const;

private:
    HttpStatusCode m_statusCode;
    std::optional<std::string> m_reasonPhrase;
    std::string m_version = "1.1";
    HttpHeaders m_headers;
    std::shared_ptr<HttpContent> m_content;
    std::shared_ptr<HttpRequestMessage> m_requestMessage;
};

}  // namespace Runtime::Net
