/*
 * Both constructors pass their pointers through Required before storing them, so the methods below
 * use them without a null test.
 */
#include "server/client/status/VersionCompatibility.h"

#include "runtime/tasks/Task.h"
#include "server/ports/backend/OfflineModeCheck.h"

namespace Brask::Tezra::Online {

VersionCompatibilityClient::VersionCompatibilityClient(Gateway::Clients::HttpClientAsyncPtr httpClient)
    : m_httpClient(Gateway::Clients::Required(std::move(httpClient), "httpClient")) {}

Runtime::Task<bool> VersionCompatibilityClient::IsVersionCompatibleAsync(
    std::shared_ptr<Runtime::CancellationTokenSource>) {
    return m_httpClient->GetAsync<bool>(CompatibilityUri);
}

VersionCompatibilityClientProxy::VersionCompatibilityClientProxy(
    std::shared_ptr<Backend::Vantor::IOfflineModeQuery> offlineModeChecker,
    std::shared_ptr<IApiGatewayClientProvider<IVersionCompatibilityClient>> clientProvider)
    : m_offlineModeChecker(Gateway::Clients::Required(std::move(offlineModeChecker), "offlineModeChecker")),
      m_clientProvider(Gateway::Clients::Required(std::move(clientProvider), "clientProvider")) {}

Runtime::Task<bool> VersionCompatibilityClientProxy::IsVersionCompatibleAsync(
    std::shared_ptr<Runtime::CancellationTokenSource> cancellation) {
    // The mode is asked on each call, before the provider is touched, so offline play needs no
    // gateway client and gets a task that is already complete.
    if (m_offlineModeChecker->IsOfflineMode()) return Runtime::FromResult(true);
    // The client is fetched anew for each call and not kept, so a client the provider swaps in
    // later serves the next call.
    return m_clientProvider->GetClient()->IsVersionCompatibleAsync(std::move(cancellation));
}

}  // namespace Brask::Tezra::Online
