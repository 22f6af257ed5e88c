#pragma once
// The pigs' treasure trove map event: when the player's newest unlocked level is a trigger level, a
// race starts against a field of competitors; the player must win the next levels, each as the
// newest unlocked level, before the event time runs out. After every level won a random share of
// the competitors drops out; winning them all shares the trigger level's treasure between the
// player and the competitors left. Failing an event level, leaving an event run unfinished or
// running out of time loses the event.
//
// The saved section records the step whose screens are still to be shown (LastEventAction); the
// progress bar's entry animation shows it (OnProgressBarEntry). `NumberOfPlayersBeforeDrop` and
// `IsEventRun` live only in memory. The draw of the competitors left uses the generator given at
// construction.
//
// The configuration is read anew at each use; its levels per event are the usable count (see
// PigsTreasureTroveConfiguration::UsableNumberOfLevel).
//
// Main thread only; the asynchronous operations continue on it.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/ports/saga/TreasureTroveEventRun.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "player/sections/saga/config/PigsTreasureTroveConfiguration.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "saga/map_events/SagaMapEvent.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveControllerServices.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::System {
class SystemRandom;
}
namespace Brask::Tezra::Player {
class ISagaLevelCompletionNotifier;
}
namespace Brask::Tezra::Rewards {
class IRewardFactoryProvider;
class IRewardSystemProvider;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::RunScreens {
class IOutOfBirdsCustomContentProvider;
}

namespace Brask::Tezra::Saga {
class ISagaEventStatusNotifier;
}

namespace Brask::Tezra::Saga::TreasureTrove {

class IPigsTreasureTroveEventPresenter;
class OutOfBirdsConfirmationContentProvider;
class OutOfBirdsContentProvider;
class PigsTreasureTroveAnalytics;

class PigsTreasureTroveController final : public ISagaMapEvent,
                                          public IPigsTreasureTroveController,
                                          public IPigsTreasureTroveEventRun {
public:
    using Interfaces = std::tuple<ISagaMapEvent, IPigsTreasureTroveController, IPigsTreasureTroveEventRun>;
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<PigsTreasureTroveConfiguration>;
    using DataProvider = Commons::Persistence::IPersistentDataProvider<PigsTreasureTroveData>;

    // `random` draws the competitors left; a new generator of the platform's seeding when null.
    PigsTreasureTroveController(std::shared_ptr<ConfigurationProvider> configurationProvider,
                                std::shared_ptr<DataProvider> dataProvider,
                                std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                std::shared_ptr<Player::ISagaLevelCompletionNotifier> levelCompletionNotifier,
                                std::shared_ptr<IPigsTreasureTroveEventPresenter> presenter,
                                std::shared_ptr<Rewards::IRewardFactoryProvider> rewardFactoryProvider,
                                std::shared_ptr<Rewards::IRewardSystemProvider> rewardSystemProvider,
                                std::shared_ptr<OutOfBirdsContentProvider> outOfBirdsContentProvider,
                                std::shared_ptr<OutOfBirdsConfirmationContentProvider> outOfBirdsConfirmationProvider,
                                std::shared_ptr<PigsTreasureTroveAnalytics> analytics,
                                std::shared_ptr<ISagaEventStatusNotifier> statusNotifier,
                                std::shared_ptr<Commons::System::SystemRandom> random);
    ~PigsTreasureTroveController() override;

    // Subscribes to the level results and hands the presenter the two callbacks.
    void Initialize();

    // The saga map event's slots.
    bool IsEnabled() override;
    // The saved flag, or an ending still to be shown.
    bool IsEventActive() override;
    float SagaEnergyCostMultiplier() override;
    Runtime::Task<void> EnterSagaMapAsync(int32_t levelNumber, int32_t lastUnlockedLevelNumber) override;
    Runtime::Task<void> MovePlayerToLevelAsync(int32_t totalLevelNumber, int32_t lastUnlockedLevelNumber) override;
    void InitiatePlayerMovementToLevel(int32_t levelNumber, int32_t lastUnlockedLevelNumber) override;
    void StartRun(int32_t levelNumber, int32_t lastUnlockedLevelNumber) override;
    void InitializeSagaMapVisuals(Engine::Transform* mapRoot, ISagaMapPointProvider* sagaMapPointProvider,
                                  ISagaMapActionsHandler* sagaMapActionsHandler) override;
    std::string GetActiveEventStateAnalytics() override;
    std::string GetRelevantEventStateAnalytics() override;
    // The cooldown is not consulted.
    bool CanStartEventAtLevel(int32_t totalLevelNumber, int32_t lastUnlockedLevelNumber) override;

    // While the event runs, no level below the player's event level opens.
    bool LevelRestrictedByEvent(int32_t levelNumber, std::string& restrictionMessage) override;
    bool IsEventRun() const override { return m_isEventRun; }

    // At the event's last level: its trigger level's overrides, when there is at least one.
    bool TryGetOverridenLevelNumbers(int32_t totalLevelNumber, std::vector<int32_t>& overridenLevelNumbers) override;
    // While an event run is under way.
    bool TryGetOutOfBirdsCustomContentProvider(std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider>& provider);
    bool TryGetOutOfBirdsCustomConfirmationContentProvider(
        std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider>& provider);

    Runtime::DateTime EventEndTime();
    // Negative once the end has passed.
    Runtime::TimeSpan EventTimeLeft();
    int32_t LevelsCompleted();
    // `LastEventAction` while enabled, else None.
    PigsTreasureTroveEventAction GetLastAction();
    bool IsCooldownActive();
    Runtime::TimeSpan CooldownTimeLeft();
    int32_t NumberOfPlayersBeforeDrop() const { return m_numberOfPlayersBeforeDrop; }

    void OnSagaLevelCompleted(int32_t levelNumber, int32_t timesCompleted, bool nextLevelUnlocked);
    void OnSagaLevelFailed(int32_t levelNumber, bool isLastUnlockedLevel);
    // Shows the pending step.
    Runtime::Task<void> OnProgressBarEntry();
    // Ends a running event whose time is up, and shows that ending.
    Runtime::Task<void> UpdateEventTimeAsync();

    void StartWinnerCooldown();
    void StartLoserCooldown();
    void ResetCooldown();
    void SetLastActionProcessed();

private:
    PigsTreasureTroveConfiguration Configuration();
    // InvalidOperationException without a saved section.
    PigsTreasureTroveData& Data();
    // Null without a saved section.
    std::shared_ptr<PigsTreasureTroveData> DataOrNull();

    void MovePlayerToLevel(int32_t totalLevelNumber, int32_t lastUnlockedLevelNumber);
    void PerformMatchmaking();
    void EvaluateWin(PigsTreasureTroveData& data, int32_t levelNumber);
    void WinLevel(PigsTreasureTroveData& data, const PigsTreasureTroveConfiguration& configuration);
    void CompleteEvent(PigsTreasureTroveData& data, int32_t numberOfLevel);
    void EventFailed();
    void HandleInterruptedRun();
    void UpdateEventTime();
    void LogLevelProgress(PigsTreasureTroveData& data, int32_t numberOfLevel);
    void LogEventEnded(PigsTreasureTroveData& data, PigsTreasureTroveEventAction endAction);
    void ClearEventRun(PigsTreasureTroveData& data);
    void NotifyStatusChanged(bool isActive);
    Runtime::Task<void> ClaimRewardsAsync();

    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
    std::shared_ptr<DataProvider> m_dataProvider;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Player::ISagaLevelCompletionNotifier> m_levelCompletionNotifier;
    std::shared_ptr<IPigsTreasureTroveEventPresenter> m_presenter;
    std::shared_ptr<Rewards::IRewardFactoryProvider> m_rewardFactoryProvider;
    std::shared_ptr<Rewards::IRewardSystemProvider> m_rewardSystemProvider;
    std::shared_ptr<OutOfBirdsContentProvider> m_outOfBirdsContentProvider;
    std::shared_ptr<OutOfBirdsConfirmationContentProvider> m_outOfBirdsConfirmationContentProvider;
    std::shared_ptr<PigsTreasureTroveAnalytics> m_analytics;
    std::shared_ptr<ISagaEventStatusNotifier> m_statusNotifier;
    std::shared_ptr<Commons::System::SystemRandom> m_random;

    Runtime::Connection m_levelCompleted;
    Runtime::Connection m_levelFailed;
    int32_t m_numberOfPlayersBeforeDrop = 0;
    bool m_isEventRun = false;
};

}  // namespace Brask::Tezra::Saga::TreasureTrove
