/*
 * Puts a token check in front of each request and health check, then hands the call to the wrapped
 * JSON client. Asynchronous and blocking calls share one path: UpdateDefaultHeadersAsync asks
 * IsVantorTokenIsExpired and fetches a new header set only when the answer is true. The state they
 * share is the default headers of the wrapped client's base HttpClient, which the check reads and
 * the refresh writes, so the refresh has to end before the request is forwarded.
 */
#include "server/client/http/HttpClientAdapter.h"

#include "commons/tasks/TaskHelper.h"
#include "runtime/Exception.h"
#include "runtime/net/HttpClient.h"
#include "server/client/http/HttpErrors.h"
#include "server/client/http/IAccessTokenSource.h"
#include "server/client/http/IHttpHeaderProvider.h"

namespace Brask::Tezra::Commons::Vantor {

using Brask::Commons::System::Threading::Tasks::TaskHelper;

HttpClientAdapter::HttpClientAdapter(std::shared_ptr<Brask::Commons::System::Net::Http::IHttpClient> httpClient,
                                     std::shared_ptr<Online::IHttpHeaderProvider> headerProvider,
                                     std::shared_ptr<Online::IAccessTokenSource> sessionProvider)
    : m_httpClient(std::move(httpClient)),
      m_headerProvider(std::move(headerProvider)),
      m_sessionProvider(std::move(sessionProvider)) {
    if (!m_httpClient) throw Runtime::ArgumentNullException("httpClient");
    if (!m_headerProvider) throw Runtime::ArgumentNullException("headerProvider");
    if (!m_sessionProvider) throw Runtime::ArgumentNullException("sessionProvider");
}

bool HttpClientAdapter::IsVantorTokenIsExpired() const {
    const Online::AccessTokenState token = m_sessionProvider->GetAccessToken();
    if (token.IsExpired) return true;
    std::vector<std::string> values;
    if (!m_httpClient->BaseClient()->DefaultRequestHeaders().TryGetValues(Online::HeaderConstants::AccessToken, values))
        return true;
    // Exactly one value must match. With "A" in the header and "B" in the session the token is
    // stale; two values count as stale even if the first one matches.
    return values.size() != 1 || values.front() != token.Token;
}

Runtime::Task<void> HttpClientAdapter::UpdateDefaultHeadersAsync() {
    if (!IsVantorTokenIsExpired()) co_return;
    const Online::HttpHeaderSet headers = co_await m_headerProvider->GetHeadersAsync();
    // Only names in the fetched set are written; other default headers stay. If the set lacks the
    // session's current token, the next call finds the token stale and fetches again.
    for (const auto& entry : headers) m_httpClient->SetDefaultRequestHeader(entry.first, {entry.second});
}

void HttpClientAdapter::UpdateDefaultHeaders() {
    // Capturing this is enough, because Sync holds the caller until the refresh has ended.
    TaskHelper::Sync([this] { return UpdateDefaultHeadersAsync(); });
}

std::shared_ptr<Runtime::Net::HttpClient> HttpClientAdapter::BaseClient() const { return m_httpClient->BaseClient(); }

Runtime::Task<HttpClientAdapter::HttpResponsePtr> HttpClientAdapter::SendAsync(WebRequest request) {
    // The request is taken by value, so it lives in the coroutine frame while the refresh is
    // suspended.
    co_await UpdateDefaultHeadersAsync();
    co_return co_await m_httpClient->SendAsync(std::move(request));
}

Runtime::Task<std::any> HttpClientAdapter::SendAsync(WebRequest request, ResponseType responseType) {
    co_await UpdateDefaultHeadersAsync();
    co_return co_await m_httpClient->SendAsync(std::move(request), std::move(responseType));
}

Runtime::Task<bool> HttpClientAdapter::IsHealthyAsync() {
    co_await UpdateDefaultHeadersAsync();
    co_return co_await m_httpClient->IsHealthyAsync();
}

HttpClientAdapter::HttpResponsePtr HttpClientAdapter::Send(WebRequest request) {
    // An error raised here leaves before Send is reached.
    UpdateDefaultHeaders();
    return m_httpClient->Send(std::move(request));
}

std::any HttpClientAdapter::Send(WebRequest request, ResponseType responseType) {
    UpdateDefaultHeaders();
    return m_httpClient->Send(std::move(request), std::move(responseType));
}

bool HttpClientAdapter::IsHealthy() {
    UpdateDefaultHeaders();
    return m_httpClient->IsHealthy();
}

void HttpClientAdapter::SetAuthenticationHeader(std::string scheme, std::string credentials) {
    m_httpClient->SetAuthenticationHeader(std::move(scheme), std::move(credentials));
}

void HttpClientAdapter::SetDefaultRequestHeader(std::string name, std::vector<std::string> values) {
    m_httpClient->SetDefaultRequestHeader(std::move(name), std::move(values));
}

void HttpClientAdapter::Dispose() { m_httpClient->Dispose(); }

}  // namespace Brask::Tezra::Commons::Vantor
