/*
 * Sets the season pass up in a fixed order and decides when the player's progress is due for
 * another sync. InitializeSeasonPassAsync loads the blueprints, caches the premium state,
 * refreshes the player cache and then notes the time. ShouldRefreshSeasonPass measures against
 * that noted time; it only answers, and the caller starts the refresh.
 */
#include "season_pass/core/SeasonPassInitializer.h"

#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/time/ILocalTime.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/TimeSpan.h"
#include "season_pass/SeasonPassServices.h"
#include "season_pass/core/SeasonPassStartScreen.h"

namespace Brask::Tezra::SeasonPass::Client::Initializers {

SeasonPassInitializer::SeasonPassInitializer(
    std::shared_ptr<ISeasonalBlueprintInitialization> seasonalBlueprintProvider,
    std::shared_ptr<IPlayerSeasonPassCacheController> playerSeasonPassCacheController,
    std::shared_ptr<ISeasonPassPremiumCache> claimableRewardsProvider,
    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker,
    std::shared_ptr<Commons::LocalTime::ILocalTime> localTime)
    : m_seasonalBlueprintProvider(std::move(seasonalBlueprintProvider)),
      m_playerSeasonPassCacheController(std::move(playerSeasonPassCacheController)),
      m_claimableRewardsProvider(std::move(claimableRewardsProvider)),
      m_offlineModeChecker(std::move(offlineModeChecker)),
      m_localTime(std::move(localTime)) {
    if (!m_seasonalBlueprintProvider) throw Runtime::ArgumentNullException("seasonalBlueprintProvider");
    if (!m_playerSeasonPassCacheController) throw Runtime::ArgumentNullException("playerSeasonPassCacheController");
    if (!m_claimableRewardsProvider) throw Runtime::ArgumentNullException("claimableRewardsProvider");
    if (!m_offlineModeChecker) throw Runtime::ArgumentNullException("offlineModeChecker");
    if (!m_localTime) throw Runtime::ArgumentNullException("localTime");
}

Runtime::Task<void> SeasonPassInitializer::InitializeSeasonPassAsync(SeasonPassConfiguration configuration,
                                                                     Runtime::CancellationToken cancellationToken) {
    // A disabled pass touches no service, so the blueprints stay unloaded as well.
    if (!configuration.IsEnabled) co_return;
    // The services are held by the coroutine so that they outlive any suspension.
    auto blueprints = m_seasonalBlueprintProvider;
    auto cache = m_playerSeasonPassCacheController;
    auto premium = m_claimableRewardsProvider;
    auto offline = m_offlineModeChecker;
    co_await blueprints->InitializeAsync();
    // The blueprints are already initialized at this point even offline; only the premium caching,
    // the refresh and the sync time are skipped.
    if (co_await offline->IsOfflineModeOrInternetNotReachableAsync()) co_return;
    premium->CachePremium();
    co_await cache->RefreshAsync(cancellationToken);
    // Set only after the refresh has been awaited, so one that throws leaves the earlier time in
    // place.
    m_timeOfLastSeasonPassSync = m_localTime->Now();
}

bool SeasonPassInitializer::ShouldRefreshSeasonPass(const SeasonPassConfiguration& configuration) const {
    // Asks only for offline mode, without the awaited reachability test used during set-up, so it
    // can answer at once.
    if (m_offlineModeChecker->IsOfflineMode()) return false;
    const Runtime::TimeSpan sinceLastSync = m_localTime->Now() - m_timeOfLastSeasonPassSync;
    // The comparison is strict: with 60 configured seconds, exactly 60 since the last sync gives
    // false and 61 gives true.
    return sinceLastSync > Runtime::TimeSpan::FromSeconds(configuration.SecondsBetweenPlayerProgressSyncs);
}

}  // namespace Brask::Tezra::SeasonPass::Client::Initializers
