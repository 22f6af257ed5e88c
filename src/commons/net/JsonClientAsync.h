#pragma once
// The HTTP client for JSON services: turns a WebRequest into a request of the
// platform HTTP client (a relative address is resolved against its base
// address by RFC 3986, so "/ping" replaces the base's path and "game/1/x" is
// appended to a base path that ends in "/"), writes a body value as UTF-8
// JSON with the content type "application/json", and reads a successful
// answer's body as JSON into the requested type. Every request carries
// "Accept: application/json".
//
// Unsuccessful statuses raise, by status: 400 the error the error body's
// "Exception" member names (ArgumentNullException, ArgumentException or
// FormatException, any other name InvalidOperationException; the name only
// chooses among these four), 401 UnauthorizedAccessException, 403
// ForbiddenException, 404 NotFoundException, 409 DataAccessException, any
// other ServerException carrying the response. The message is the error
// body's message, or its status text when the body is not a JSON error
// record (then the response's reason phrase). 204 gives the requested type's
// default value without reading the body; a byte array is the body's bytes
// as they came.
//
// Threads: no per-request state; any number of requests at once, from any
// thread. Header changes apply to the requests sent after them.
// Ownership: the client owns the platform HTTP client; Dispose disposes it.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "commons/net/IHttpClientAsync.h"

namespace Brask::Commons::System::Net::Http {

class JsonClientAsync : public virtual IHttpClientAsync {
public:
    // Adds "application/json" to the Accept values of `baseHttpClient`'s
    // default request headers. ArgumentNullException for a null client or
    // serializer.
    JsonClientAsync(std::shared_ptr<Runtime::Net::HttpClient> baseHttpClient,
                    std::shared_ptr<Serialization::Json::IJsonSerializer> serializer, std::string healthCheckPath);

    using IHttpClientAsync::SendAsync;

    std::shared_ptr<Runtime::Net::HttpClient> BaseClient() const override { return m_baseClient; }
    // Fails with the argument errors of VerifyNotNullOrEmpty("Uri") for an
    // absent or empty address and with UriFormatException for a malformed
    // one; errors of the send (connection, time-out, cancellation, the
    // handler chain's own) pass through unchanged.
    Runtime::Task<HttpResponsePtr> SendAsync(WebRequest request) override;
    Runtime::Task<std::any> SendAsync(WebRequest request, ResponseType responseType) override;
    // Checks `credentials`, then `scheme` (ArgumentNullException /
    // ArgumentException, headers unchanged), then replaces the
    // Authorization header by "<scheme> <credentials>".
    void SetAuthenticationHeader(std::string scheme, std::string credentials) override;
    void SetDefaultRequestHeader(std::string name, std::vector<std::string> values) override;
    // A GET of the health-check path: whether the status is 200 to 299. A
    // failed send fails the task.
    Runtime::Task<bool> IsHealthyAsync() override;
    void Dispose() override;

private:
    std::shared_ptr<Runtime::Net::HttpClient> m_baseClient;
    std::string m_healthCheckPath;
    std::shared_ptr<Serialization::Json::IJsonSerializer> m_serializer;
};

}  // namespace Brask::Commons::System::Net::Http
