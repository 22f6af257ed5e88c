#pragma once
// The saga winning streak and its boosters. Each won run of a saga level the player had never
// completed raises the streak by one, up to MaxStreak; such a run lost, given up or left after its
// first shot loses it. While the streak stands at n, the first room of a run of a never-completed
// saga level gets the first n boosters of the configured list.
//
// The stored streak and its reset time live in the player's progress (IPlayerSagaWinningStreak).
// The first shot stores 0 and the streak the run started with stays in the controller's cache;
// only a win writes it back, raised by one. So a run left after its first shot (the app closed,
// the run given up) has lost the streak. With the timer on, every win must come within
// BoosterDurationInMinutes of the win that made the streak 1.
//
// SagaWinningStreakPersistentData remembers that the unlock was reported ("feature_unlocked").
//
// Main thread only: the run's states and screens notify the controller. Each service takes its
// configuration on first use and keeps it.

#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "game/ports/saga/BoosterProvider.h"
#include "game/ports/saga/EnergyServices.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "player/sections/saga/config/SagaWinningStreakConfiguration.h"

namespace Brask::Tezra::Analytics {
class IAnalyticsLogger;
class IPlayerStateAnalytics;
class ISessionAnalytics;
}  // namespace Brask::Tezra::Analytics
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Player {
class IPlayerSagaWinningStreak;
}
namespace Brask::Tezra::Run {
class ICurrentRunProvider;
}

namespace Brask::Tezra::Saga::Streak {

using SagaWinningStreakConfigurationProvider =
    Commons::Configuration::IConfigurationDataProvider<SagaWinningStreakConfiguration>;
using SagaWinningStreakDataProvider = Commons::Persistence::IPersistentDataProvider<SagaWinningStreakPersistentData>;

class SagaWinningStreakAnalytics {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<Analytics::IAnalyticsLogger>, std::shared_ptr<Analytics::IPlayerStateAnalytics>,
                   std::shared_ptr<Analytics::ISessionAnalytics>>;

    static constexpr const char* EventName = "feature_unlocked";

    // Without a logger nothing is sent; missing state or session analytics add no fields.
    SagaWinningStreakAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> logger,
                               std::shared_ptr<Analytics::IPlayerStateAnalytics> playerAnalytics,
                               std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics);

    // "feature_unlocked": the session fields, the player-state fields, "details" "Saga_Streak" and
    // "context" "Saga", in that order.
    void OnFeatureUnlockedEventArgs();

private:
    std::shared_ptr<Analytics::IAnalyticsLogger> m_logger;
    std::shared_ptr<Analytics::IPlayerStateAnalytics> m_playerAnalytics;
    std::shared_ptr<Analytics::ISessionAnalytics> m_sessionAnalytics;
};

class SagaWinningStreakController final : public ISagaWinningStreakController {
public:
    using Interfaces = std::tuple<ISagaWinningStreakController>;
    using Dependencies =
        std::tuple<std::shared_ptr<Player::IPlayerSagaWinningStreak>,
                   std::shared_ptr<SagaWinningStreakConfigurationProvider>, std::shared_ptr<Run::ICurrentRunProvider>,
                   std::shared_ptr<Commons::ServerTime::IServerTime>, std::shared_ptr<SagaWinningStreakAnalytics>,
                   std::shared_ptr<SagaWinningStreakDataProvider>>;

    // The player's streak, the configuration and the clock are required (ArgumentNullException);
    // without a current-run provider no run is a saga run; without analytics nothing is reported.
    SagaWinningStreakController(std::shared_ptr<Player::IPlayerSagaWinningStreak> playerStreak,
                                std::shared_ptr<SagaWinningStreakConfigurationProvider> configurationProvider,
                                std::shared_ptr<Run::ICurrentRunProvider> currentRunProvider,
                                std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                std::shared_ptr<SagaWinningStreakAnalytics> analytics,
                                std::shared_ptr<SagaWinningStreakDataProvider> persistentDataProvider);

    bool IsEnabled() override;
    bool HasUnlockedFeature() override;
    int32_t CurrentStreak() override;
    int32_t ActualStreak() override;
    int32_t CachedStreak() override;
    bool IsMaxStreak() override;
    int32_t StreakChangeDelta() override;
    Runtime::DateTime TimeForNextReset() override;
    bool TimerHasExpired() override;
    // Only while the streak may change in the current run (CanUpdateWinningStreak): a run start
    // clears the failure and caches the stored streak, the first shot stores 0, a win writes the
    // cached streak back raised by one, a give-up marks the run failed.
    void NotifyRunStarted() override;
    void NotifyShootableFired() override;
    void NotifyRunCompleted() override;
    void NotifyRunFailed() override;
    void CacheStreak() override;
    void TrySendFeatureUnlockedAnalyticsEvent() override;

    // The run was given up: answered during a saga run; outside one the flag is cleared.
    bool HasFailedCurrentRun();
    // The feature is unlocked, the current run is a saga run and its level was never completed.
    bool CanUpdateWinningStreak();

private:
    const SagaWinningStreakConfiguration& Configuration();

    std::shared_ptr<Player::IPlayerSagaWinningStreak> m_playerStreak;
    std::shared_ptr<SagaWinningStreakConfigurationProvider> m_configurationProvider;
    std::shared_ptr<Run::ICurrentRunProvider> m_currentRunProvider;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<SagaWinningStreakAnalytics> m_analytics;
    std::shared_ptr<SagaWinningStreakDataProvider> m_persistentDataProvider;
    std::optional<SagaWinningStreakConfiguration> m_configuration;
    std::optional<int32_t> m_cachedStreak;
    bool m_hasFailedCurrentRun = false;
};

class BoosterProvider final : public IBoosterProvider {
public:
    using Interfaces = std::tuple<IBoosterProvider>;
    using Dependencies =
        std::tuple<std::shared_ptr<SagaWinningStreakConfigurationProvider>,
                   std::shared_ptr<ISagaWinningStreakController>, std::shared_ptr<Run::ICurrentRunProvider>,
                   std::shared_ptr<Player::IPlayerSagaWinningStreak>>;

    // The configuration, the controller and the player's streak are required (ArgumentNullException);
    // without a current-run provider no booster is available.
    BoosterProvider(std::shared_ptr<SagaWinningStreakConfigurationProvider> configurationProvider,
                    std::shared_ptr<ISagaWinningStreakController> streakController,
                    std::shared_ptr<Run::ICurrentRunProvider> currentRunProvider,
                    std::shared_ptr<Player::IPlayerSagaWinningStreak> playerStreak);

    bool IsAvailable(Booster requestedBooster) override;
    bool HasAccessToFeature() override;
    // The first CurrentStreak entries of the list (never more than the list holds) in the first
    // room of a saga run whose level was never completed; a run still building its first room
    // counts as in it. Empty otherwise.
    std::vector<Booster> GetAvailableBoosters() override;
    std::vector<Booster> GetAllBoosters() override;

private:
    const SagaWinningStreakConfiguration& Configuration();

    std::shared_ptr<SagaWinningStreakConfigurationProvider> m_configurationProvider;
    std::shared_ptr<ISagaWinningStreakController> m_streakController;
    std::shared_ptr<Run::ICurrentRunProvider> m_currentRunProvider;
    std::shared_ptr<Player::IPlayerSagaWinningStreak> m_playerStreak;
    std::optional<SagaWinningStreakConfiguration> m_configuration;
};

}  // namespace Brask::Tezra::Saga::Streak
