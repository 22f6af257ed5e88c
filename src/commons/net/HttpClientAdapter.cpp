/*
 * Asynchronous calls go straight to the wrapped client, while blocking ones start the adapter's
 * own asynchronous method and wait for it. Those inner calls are virtual, so a subclass that
 * overrides SendAsync or IsHealthyAsync changes the blocking form too.
 */
#include "commons/net/HttpClientAdapter.h"

#include "commons/tasks/TaskHelper.h"
#include "runtime/Exception.h"
#include "runtime/tasks/ThreadPool.h"

namespace Brask::Commons::System::Net::Http {

using Threading::Tasks::TaskHelper;

HttpClientAdapter::HttpClientAdapter(std::shared_ptr<IHttpClientAsync> asyncClient) : m_client(std::move(asyncClient)) {
    // Tests the member because the parameter has already been moved from.
    if (!m_client) throw Runtime::ArgumentNullException("asyncClient");
}

std::shared_ptr<Runtime::Net::HttpClient> HttpClientAdapter::BaseClient() const { return m_client->BaseClient(); }

Runtime::Task<HttpResponsePtr> HttpClientAdapter::SendAsync(WebRequest request) {
    return m_client->SendAsync(std::move(request));
}

Runtime::Task<std::any> HttpClientAdapter::SendAsync(WebRequest request, ResponseType responseType) {
    return m_client->SendAsync(std::move(request), std::move(responseType));
}

void HttpClientAdapter::SetAuthenticationHeader(std::string scheme, std::string credentials) {
    m_client->SetAuthenticationHeader(std::move(scheme), std::move(credentials));
}

void HttpClientAdapter::SetDefaultRequestHeader(std::string name, std::vector<std::string> values) {
    m_client->SetDefaultRequestHeader(std::move(name), std::move(values));
}

Runtime::Task<bool> HttpClientAdapter::IsHealthyAsync() { return m_client->IsHealthyAsync(); }

void HttpClientAdapter::Dispose() {
    if (m_client) m_client->Dispose();
}

HttpResponsePtr HttpClientAdapter::Send(WebRequest request) {
    // The lambda is mutable so that the captured request can be moved on, which leaves it good for
    // one run only. Capturing this relies on the adapter outliving the call.
    return TaskHelper::Sync([this, request = std::move(request)]() mutable { return SendAsync(std::move(request)); });
}

std::any HttpClientAdapter::Send(WebRequest request, ResponseType responseType) {
    return TaskHelper::Sync([this, request = std::move(request), responseType]() mutable {
        return SendAsync(std::move(request), responseType);
    });
}

// Waits on the task directly instead of through TaskHelper::Sync, hence the different error form
// from Send.
bool HttpClientAdapter::IsHealthy() {
    Runtime::Task<bool> probe = Runtime::Run([this] { return IsHealthyAsync(); });
    // Wait is allowed on the main thread too, and raises the pool's aggregate.
    probe.Wait();
    // Reached only if the probe did not fail, since Wait raises first.
    return probe.Result();
}

}  // namespace Brask::Commons::System::Net::Http
