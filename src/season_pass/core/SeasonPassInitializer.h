#pragma once
// Brings the season pass up at launch: loads the season blueprints and, online, caches the premium
// state and refreshes the player's season-pass record; then notes the device time of that sync.
// It also answers whether the pass is due for a refresh again. A failed step faults the set-up and
// leaves the time of the last sync as it was. Not a start-up unit: the launch state calls it.
//
// Each user holds an instance of its own: the launch state's initialises; the start screen's
// refresh holds another that never does, so for it the pass is due whenever the game is online.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "player/sections/season_pass/config/SeasonPassConfiguration.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Fwd.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Backend::Vantor {
class IOfflineModeChecker;
}
namespace Brask::Tezra::Commons::LocalTime {
class ILocalTime;
}
namespace Brask::Tezra::SeasonPass {
class ISeasonalBlueprintInitialization;
class ISeasonPassPremiumCache;
class IPlayerSeasonPassCacheController;
}  // namespace Brask::Tezra::SeasonPass

namespace Brask::Tezra::SeasonPass::Client::Initializers {

class SeasonPassInitializer {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<ISeasonalBlueprintInitialization>, std::shared_ptr<IPlayerSeasonPassCacheController>,
                   std::shared_ptr<ISeasonPassPremiumCache>, std::shared_ptr<Backend::Vantor::IOfflineModeChecker>,
                   std::shared_ptr<Commons::LocalTime::ILocalTime>>;

    SeasonPassInitializer(std::shared_ptr<ISeasonalBlueprintInitialization> seasonalBlueprintProvider,
                          std::shared_ptr<IPlayerSeasonPassCacheController> playerSeasonPassCacheController,
                          std::shared_ptr<ISeasonPassPremiumCache> claimableRewardsProvider,
                          std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker,
                          std::shared_ptr<Commons::LocalTime::ILocalTime> localTime);

    // Disabled: finishes at once. Offline (or the internet unreachable): loads the blueprints only.
    Runtime::Task<void> InitializeSeasonPassAsync(SeasonPassConfiguration configuration,
                                                  Runtime::CancellationToken cancellationToken);
    // False in offline mode; else whether more than SecondsBetweenPlayerProgressSyncs seconds
    // have passed since the last completed set-up (always, before the first).
    bool ShouldRefreshSeasonPass(const SeasonPassConfiguration& configuration) const;

private:
    std::shared_ptr<ISeasonalBlueprintInitialization> m_seasonalBlueprintProvider;
    std::shared_ptr<IPlayerSeasonPassCacheController> m_playerSeasonPassCacheController;
    std::shared_ptr<ISeasonPassPremiumCache> m_claimableRewardsProvider;
    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> m_offlineModeChecker;
    std::shared_ptr<Commons::LocalTime::ILocalTime> m_localTime;
    // Device local time; the minimum until the first completed set-up.
    Runtime::DateTime m_timeOfLastSeasonPassSync = Runtime::DateTime::MinValue();
};

}  // namespace Brask::Tezra::SeasonPass::Client::Initializers
