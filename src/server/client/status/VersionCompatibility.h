#pragma once
// Whether the game server accepts this client version.
//
// VersionCompatibilityClient: the gateway's sub-client, GET
// "game/1/version/compatibility" answered by a JSON boolean; errors are the
// gateway client's. The cancellation source is not attached to the request.
// VersionCompatibilityClientProxy: what the game asks; offline it answers true
// without a request, else it asks the gateway's current client.
//
// Nothing at start-up asks: the compatibility start-up step completes at once.
// Main thread only.

#include <memory>
#include <tuple>

#include "runtime/tasks/Fwd.h"
#include "server/client/gateway/GatewayClientSupport.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"

namespace Brask::Tezra::Backend::Vantor {
class IOfflineModeQuery;
}

namespace Brask::Tezra::Online {

class IVersionCompatibilityClient {
public:
    virtual ~IVersionCompatibilityClient() = default;
    virtual Runtime::Task<bool> IsVersionCompatibleAsync(
        std::shared_ptr<Runtime::CancellationTokenSource> cancellation) = 0;
};

class VersionCompatibilityClient final : public IVersionCompatibilityClient {
public:
    static constexpr const char* CompatibilityUri = "game/1/version/compatibility";

    // ArgumentNullException "httpClient".
    explicit VersionCompatibilityClient(Gateway::Clients::HttpClientAsyncPtr httpClient);

    Runtime::Task<bool> IsVersionCompatibleAsync(
        std::shared_ptr<Runtime::CancellationTokenSource> cancellation) override;

private:
    Gateway::Clients::HttpClientAsyncPtr m_httpClient;
};

class VersionCompatibilityClientProxy final : public IVersionCompatibilityClient {
public:
    using Dependencies = std::tuple<std::shared_ptr<Backend::Vantor::IOfflineModeQuery>,
                                    std::shared_ptr<IApiGatewayClientProvider<IVersionCompatibilityClient>>>;

    // ArgumentNullException for a null service.
    VersionCompatibilityClientProxy(
        std::shared_ptr<Backend::Vantor::IOfflineModeQuery> offlineModeChecker,
        std::shared_ptr<IApiGatewayClientProvider<IVersionCompatibilityClient>> clientProvider);

    Runtime::Task<bool> IsVersionCompatibleAsync(
        std::shared_ptr<Runtime::CancellationTokenSource> cancellation) override;

private:
    std::shared_ptr<Backend::Vantor::IOfflineModeQuery> m_offlineModeChecker;
    std::shared_ptr<IApiGatewayClientProvider<IVersionCompatibilityClient>> m_clientProvider;
};

}  // namespace Brask::Tezra::Online
