#pragma once
// The game server's two session calls: the launch (once, when the session starts: the player's
// start-up data) and the refresh (at the start and at every later refresh: what changes during
// play).
//
//   POST "game/6/sessions/startup"   LaunchSessionRequest    -> LaunchSessionResponseV6
//   POST "game/6/sessions/refresh"   RefreshSessionRequestV2 -> RefreshSessionResponseV5
//
// As the gateway configuration says, the answers' costumes (LoadCostumesFromBlueprints) and the
// launch answer's client configuration (LoadConfigsFromBlueprints) are replaced by what the
// blueprint repositories hold. The launch reads those blueprints while its POST is in flight; the
// refresh reads the costumes after the server answered. The cancellation token reaches only the
// blueprint reads, never the POST.
//
// After each answer the client hands the answer's blueprint last-update times to the provider
// (an answer without them hands an empty set, so every kind counts as changed). A failed POST or
// blueprint read fails the call (the launch still waits for its reads to end) and leaves the
// last-update times as they were.
//
// Main thread; calls may overlap.

#include <memory>
#include <optional>
#include <vector>

#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Fwd.h"
#include "server/client/gateway/GatewayClientSupport.h"
#include "server/model/blueprints/BlueprintLastUpdateTimes.h"
#include "server/model/sessions/SessionRequests.h"

namespace Brask::Tezra::Online {
struct ApiGatewayConfiguration;
class IBlueprintClients;
}  // namespace Brask::Tezra::Online

namespace Brask::Tezra::Gateway::Clients {

namespace Sessions = GameServer::Common::Http::Sessions;

using ConfigurationPtr = std::shared_ptr<Online::ApiGatewayConfiguration>;
using BlueprintClientsPtr = std::shared_ptr<Online::IBlueprintClients>;
using CostumeList = std::vector<GameServer::Common::Models::Costumes::Costume>;

class IPlayerSessionClient {
public:
    virtual ~IPlayerSessionClient() = default;
    virtual Runtime::Task<Sessions::LaunchSessionResponseV6> GetLaunchSessionAsync(
        Sessions::LaunchSessionRequest request, Runtime::CancellationToken token) = 0;
    virtual Runtime::Task<Sessions::RefreshSessionResponseV5> GetRefreshSessionAsync(
        Sessions::RefreshSessionRequestV2 request, Runtime::CancellationToken token) = 0;
};

class LaunchSessionResponseHttpFactory final {
public:
    static constexpr const char* Uri = "game/6/sessions/startup";

    // ArgumentNullException for a null argument.
    LaunchSessionResponseHttpFactory(ConfigurationPtr configuration, HttpClientPtr httpClient,
                                     BlueprintClientsPtr blueprintClients);

    Runtime::Task<Sessions::LaunchSessionResponseV6> CreateAsync(Sessions::LaunchSessionRequest request,
                                                                 Runtime::CancellationToken token);
    // The costume blueprints in repository order; empty without a read when the switch is off.
    Runtime::Task<CostumeList> LoadCostumes(Runtime::CancellationToken token);
    // The configuration assembled from six blueprint families; none without a read when the
    // switch is off.
    Runtime::Task<std::optional<GameServer::Common::Http::Configs::ConfigResponse>> LoadClientConfigs(
        Runtime::CancellationToken token);

private:
    ConfigurationPtr m_configuration;
    HttpClientPtr m_httpClient;
    BlueprintClientsPtr m_blueprintClients;
};

class RefreshSessionResponseHttpFactory final {
public:
    static constexpr const char* Uri = "game/6/sessions/refresh";

    // ArgumentNullException for a null argument.
    RefreshSessionResponseHttpFactory(ConfigurationPtr configuration, HttpClientPtr httpClient,
                                      BlueprintClientsPtr blueprintClients);

    Runtime::Task<Sessions::RefreshSessionResponseV5> CreateAsync(Sessions::RefreshSessionRequestV2 request,
                                                                  Runtime::CancellationToken token);
    // Puts the costume blueprints into `response` when the switch is on; else does nothing.
    Runtime::Task<void> LoadCostumes(std::shared_ptr<Sessions::RefreshSessionResponseV5> response,
                                     Runtime::CancellationToken token);

private:
    ConfigurationPtr m_configuration;
    HttpClientPtr m_httpClient;
    BlueprintClientsPtr m_blueprintClients;
};

class PlayerSessionClient final : public IPlayerSessionClient {
public:
    // ArgumentNullException for a null argument.
    PlayerSessionClient(
        std::shared_ptr<LaunchSessionResponseHttpFactory> launchFactory,
        std::shared_ptr<RefreshSessionResponseHttpFactory> refreshFactory,
        std::shared_ptr<GameServer::Common::Blueprints::IBlueprintLastUpdateTimesProvider> lastUpdateTimesProvider);

    Runtime::Task<Sessions::LaunchSessionResponseV6> GetLaunchSessionAsync(Sessions::LaunchSessionRequest request,
                                                                           Runtime::CancellationToken token) override;
    Runtime::Task<Sessions::RefreshSessionResponseV5> GetRefreshSessionAsync(Sessions::RefreshSessionRequestV2 request,
                                                                             Runtime::CancellationToken token) override;

private:
    std::shared_ptr<LaunchSessionResponseHttpFactory> m_launchFactory;
    std::shared_ptr<RefreshSessionResponseHttpFactory> m_refreshFactory;
    std::shared_ptr<GameServer::Common::Blueprints::IBlueprintLastUpdateTimesProvider> m_lastUpdateTimesProvider;
};

}  // namespace Brask::Tezra::Gateway::Clients
