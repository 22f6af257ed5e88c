#pragma once
// The authenticated HTTP client of the game-server gateway: what every
// per-service gateway client holds. Each call first makes sure that the
// default headers carry the backend session's current access token, then
// forwards to the JSON client unchanged (serialisation, status mapping and
// errors are the JSON client's; retries and the other handlers lie below it).
//
// The token is stale when the session reports it expired, when the default
// headers hold no "Brask-Access-Token", or when that header's value differs
// from the session's token; then the whole header set of the header provider
// replaces the default headers before the request goes. A failure of that
// refresh fails the call before anything is sent. BaseClient,
// SetAuthenticationHeader, SetDefaultRequestHeader and Dispose forward
// without a refresh.
//
// Not the commons' blocking adapter of the same name: this one lives in
// Brask::Tezra::Commons::Vantor and adds the token.
//
// Threads: the asynchronous members on the main thread (two overlapping
// calls that find the token stale both install the set; both carry the same
// token). The blocking members run the refresh and then the request on pool
// threads and block the caller until the whole request, retries and waits
// included, has ended; nothing of it needs the blocked thread.
// Ownership: owns the JSON client (and through it the stack); Dispose
// disposes it.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "commons/net/IHttpClient.h"

namespace Brask::Tezra::Online {
class IHttpHeaderProvider;
class IAccessTokenSource;
}  // namespace Brask::Tezra::Online

namespace Brask::Tezra::Commons::Vantor {

class HttpClientAdapter final : public virtual Brask::Commons::System::Net::Http::IHttpClient {
public:
    using WebRequest = Brask::Commons::System::Net::Http::WebRequest;
    using ResponseType = Brask::Commons::System::Net::Http::ResponseType;
    using HttpResponsePtr = Brask::Commons::System::Net::Http::HttpResponsePtr;

    // ArgumentNullException for a null argument.
    HttpClientAdapter(std::shared_ptr<Brask::Commons::System::Net::Http::IHttpClient> httpClient,
                      std::shared_ptr<Online::IHttpHeaderProvider> headerProvider,
                      std::shared_ptr<Online::IAccessTokenSource> sessionProvider);

    using IHttpClient::Send;
    using IHttpClientAsync::SendAsync;

    std::shared_ptr<Runtime::Net::HttpClient> BaseClient() const override;
    Runtime::Task<HttpResponsePtr> SendAsync(WebRequest request) override;
    Runtime::Task<std::any> SendAsync(WebRequest request, ResponseType responseType) override;
    void SetAuthenticationHeader(std::string scheme, std::string credentials) override;
    void SetDefaultRequestHeader(std::string name, std::vector<std::string> values) override;
    Runtime::Task<bool> IsHealthyAsync() override;
    HttpResponsePtr Send(WebRequest request) override;
    std::any Send(WebRequest request, ResponseType responseType) override;
    bool IsHealthy() override;
    void Dispose() override;

    bool IsVantorTokenIsExpired() const;
    // Installs the header set when the token is stale.
    Runtime::Task<void> UpdateDefaultHeadersAsync();
    // The blocking form: the refresh runs on the pool; raises its error.
    void UpdateDefaultHeaders();

private:
    std::shared_ptr<Brask::Commons::System::Net::Http::IHttpClient> m_httpClient;
    std::shared_ptr<Online::IHttpHeaderProvider> m_headerProvider;
    std::shared_ptr<Online::IAccessTokenSource> m_sessionProvider;
};

}  // namespace Brask::Tezra::Commons::Vantor
