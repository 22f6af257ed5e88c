#pragma once
// The season pass's way to the game server: the gateway's current season-pass client, fetched at
// every call, behind a connection check. Every write waits for the shared connection check (the
// connecting popup and, while offline, the retry prompt) and then sends whatever it answered; only
// the background quest increments skip the check when the configuration turns the popup off.
// Failures of the server call or of the check reach the caller unchanged.
//
// Reading the player's pass never fails: offline, and after any failure, GetAsync answers the
// empty pass of the requested season. TryGetAsync tells a failure online apart (none), so that
// a cache keeps the copy it has instead of taking the empty one.
//
// Main thread only; no state beyond the collaborators.

#include <memory>
#include <optional>
#include <tuple>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/sections/season_pass/config/SeasonPassConfiguration.h"
#include "server/ports/season_pass/IPlayerSeasonPassClient.h"

namespace Brask::Tezra::Online {
template <class TClient>
class IApiGatewayClientProvider;
class IConnectionChecker;
}  // namespace Brask::Tezra::Online
namespace Brask::Tezra::Backend::Vantor {
class IOfflineModeChecker;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::SeasonPass::ApiGateway {

// The read of the player's pass that tells a failure apart.
class IPlayerSeasonPassReader {
public:
    virtual ~IPlayerSeasonPassReader() = default;
    // Offline: the empty pass of the season, nothing sent. A failure online (also a cancelled
    // read) is logged and answers none.
    virtual Runtime::Task<std::optional<Players::PlayerSeasonPassResponse>> TryGetAsync(
        Runtime::Guid seasonId, Runtime::CancellationToken cancellationToken) = 0;
    // The server's own answer: as TryGetAsync, but offline answers none as well (the empty pass
    // is no word of the server). By default TryGetAsync's answer.
    virtual Runtime::Task<std::optional<Players::PlayerSeasonPassResponse>> TryReadServerAsync(
        Runtime::Guid seasonId, Runtime::CancellationToken cancellationToken);
};

class PlayerSeasonPassClientProxy final : public IPlayerSeasonPassClient, public IPlayerSeasonPassReader {
public:
    // The gateway's SeasonPassClient, as the installer hands it on.
    using ClientProvider = Online::IApiGatewayClientProvider<IPlayerSeasonPassClient>;
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<SeasonPassConfiguration>;
    using Interfaces = std::tuple<IPlayerSeasonPassClient, IPlayerSeasonPassReader>;
    using Dependencies =
        std::tuple<std::shared_ptr<ClientProvider>, std::shared_ptr<Online::IConnectionChecker>,
                   std::shared_ptr<Backend::Vantor::IOfflineModeChecker>, std::shared_ptr<ConfigurationProvider>,
                   std::shared_ptr<Commons::Logging::IDebugLogger>>;

    PlayerSeasonPassClientProxy(std::shared_ptr<ClientProvider> clientProvider,
                                std::shared_ptr<Online::IConnectionChecker> connectionChecker,
                                std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker,
                                std::shared_ptr<ConfigurationProvider> configurationProvider,
                                std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    // The answer of a season the server was not asked about: its empty pass and no quests.
    static Players::PlayerSeasonPassResponse EmptyResponse(Runtime::Guid seasonId);

    Runtime::Task<Quests::ClaimQuestResponse> ClaimQuestsAsync(std::optional<std::vector<Runtime::Guid>> questIds,
                                                               Runtime::CancellationToken cancellationToken) override;
    Runtime::Task<std::vector<Runtime::Guid>> ClaimTierResourcesAsync(
        Runtime::Guid seasonId, Runtime::CancellationToken cancellationToken) override;
    Runtime::Task<std::vector<Quests::PlayerSeasonPassQuest>> IncrementQuestAsync(
        Runtime::Guid questId, int32_t count, Runtime::CancellationToken cancellationToken) override;
    Runtime::Task<std::vector<Quests::PlayerSeasonPassQuest>> IncrementQuestRangeAsync(
        Quests::IncrementQuestRangeRequest request, Runtime::CancellationToken cancellationToken) override;
    Runtime::Task<void> ClaimSeasonEndChestsAsync(Runtime::Guid seasonId,
                                                  Runtime::CancellationToken cancellationToken) override;
    Runtime::Task<Players::PlayerSeasonPassResponse> GetAsync(Runtime::Guid seasonId,
                                                              Runtime::CancellationToken cancellationToken) override;
    Runtime::Task<std::optional<Players::PlayerSeasonPassResponse>> TryGetAsync(
        Runtime::Guid seasonId, Runtime::CancellationToken cancellationToken) override;
    Runtime::Task<std::optional<Players::PlayerSeasonPassResponse>> TryReadServerAsync(
        Runtime::Guid seasonId, Runtime::CancellationToken cancellationToken) override;
    Runtime::Task<Purchases::PurchaseConsumptionResponse> ConsumePremiumSeasonPassPurchaseAsync(
        Purchases::PurchaseConsumptionRequest request) override;

private:
    Runtime::Task<void> CheckConnectionAsync(bool canDeactivateFromConfiguration);
    std::shared_ptr<IPlayerSeasonPassClient> GetClient();

    std::shared_ptr<ClientProvider> m_clientProvider;
    std::shared_ptr<Online::IConnectionChecker> m_connectionChecker;
    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> m_offlineModeChecker;
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

}  // namespace Brask::Tezra::SeasonPass::ApiGateway
