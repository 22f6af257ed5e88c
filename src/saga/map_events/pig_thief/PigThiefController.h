#pragma once
// The pig thief map event. Reaching a trigger level as the newest unlocked level puts a thief a
// configured number of levels ahead of the player; each newly reached level brings the player one
// level closer, each failed run of the newest level lets the thief run one further. Distance 0 is a
// catch (the trigger's rewards, the winner cooldown), the escape distance an escape, and the end
// time a time-out (both the loser cooldown).
//
// All state lives in the PigThiefData section, changed in place and saved by the document's
// owner. The rules set `LastAction`; the screens show it when the progress bar has made its
// entry and then clear it, so an ended event still counts as active until its end has been shown.
// The escape distance is the configured one clamped into 2..12, for every rule and display.
//
// Without an event presenter nothing is shown: the start and every change stay pending.
//
// Main thread only; the asynchronous operations interleave only at their awaits.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "player/sections/saga/PigThiefEventAction.h"
#include "player/sections/saga/config/PigThiefConfiguration.h"
#include "rewards/core/IReward.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "saga/map_events/SagaMapEvent.h"

namespace Runtime::DI {
class IObjectResolver;
}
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

class IPigThiefEventPresenter;
class IPigThiefOutOfBirdsContentFactory;
class PigThiefAnalytics;
class PigThiefData;

class PigThiefController final : public ISagaMapEvent, public std::enable_shared_from_this<PigThiefController> {
public:
    using Interfaces = std::tuple<ISagaMapEvent>;

    struct Services {
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<PigThiefConfiguration>> Configuration;
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PigThiefData>> Data;
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
        std::shared_ptr<PigThiefAnalytics> Analytics;
        // None: nothing is shown (see above).
        std::shared_ptr<IPigThiefEventPresenter> Presenter;
        std::shared_ptr<Rewards::IRewardFactoryProvider> RewardFactories;
        std::shared_ptr<Rewards::IRewardSystemProvider> RewardSystems;
        std::shared_ptr<Player::ISagaLevelCompletionNotifier> LevelCompletion;
        // None: a run of the event's level lends the out-of-birds popup no content.
        std::shared_ptr<IPigThiefOutOfBirdsContentFactory> OutOfBirdsContent;

        // Each service the container holds (the analytics must be there), the rest none.
        static Services From(Runtime::DI::IObjectResolver& resolver);
    };

    explicit PigThiefController(Services services);

    // Hears the saga level results and hands the presenter its two callbacks. Once, at start-up.
    void Initialize();

    // The map event contract. Level numbers are total level numbers.
    bool IsEnabled() override;
    // Enabled, and an event runs or its end has not been shown yet.
    bool IsEventActive() override;
    float SagaEnergyCostMultiplier() override { return 1.0f; }
    // Counts a run of the event's level left unfinished as one loss, then moves the player.
    Runtime::Task<void> EnterSagaMapAsync(int32_t levelNumber, int32_t lastUnlockedLevelNumber) override;
    // A win, or a start (awaiting the start screens, then marked as shown).
    Runtime::Task<void> MovePlayerToLevelAsync(int32_t totalLevelNumber, int32_t lastUnlockedLevelNumber) override;
    void InitiatePlayerMovementToLevel(int32_t, int32_t) override {}
    void StartRun(int32_t levelNumber, int32_t lastUnlockedLevelNumber) override;
    void InitializeSagaMapVisuals(Engine::Transform* mapRoot, ISagaMapPointProvider* sagaMapPointProvider,
                                  ISagaMapActionsHandler* sagaMapActionsHandler) override;
    std::string GetActiveEventStateAnalytics() override;
    std::string GetRelevantEventStateAnalytics() override;
    // Enabled, not active, the newest level and a trigger there; the cooldown is not asked.
    bool CanStartEventAtLevel(int32_t totalLevelNumber, int32_t lastUnlockedLevelNumber) override;

    // The configured escape distance clamped into 2..12; a value outside is reported by an error line
    // when first read (again after another value was read).
    int32_t ThiefEscapeDistance();
    Runtime::DateTime EventEndTime();
    // Negative once the end time has passed.
    Runtime::TimeSpan EventTimeLeft();
    // The distance as the map shows it: the stored one without the change still to be shown.
    int32_t ThiefDistance();
    // Where the thief stands on the map.
    int32_t ThiefLevelNumber();
    // One more loss lets the thief escape.
    bool IsLastLevelBeforeEscape();

    // False only while the event is active and the level is the one the player is at.
    bool ShouldAllowReplay(int32_t totalLevelNumber);
    // True, with a new provider, while a run of the event's level is in progress.
    bool TryGetOutOfBirdsCustomContentProvider(std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider>& provider);
    bool TryGetOutOfBirdsCustomConfirmationContentProvider(
        std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider>& provider);

    // The active trigger's rewards (else the last trigger's), in configuration order; an entry whose
    // type or amount cannot be read is left out with an error line.
    Rewards::RewardList GetActiveRewards();

    bool IsCooldownActive();
    Runtime::TimeSpan CooldownTimeLeft();
    void ResetCooldown();
    void StartWinnerCooldown();
    void StartLoserCooldown();

    PigThiefEventAction GetLastAction();
    void SetLastActionShown();

    // The screens' callbacks: shows the pending change (and claims the rewards after a catch once
    // its end has been shown); times the event out when its end time has passed and shows it.
    Runtime::Task<void> OnProgressBarEntry();
    Runtime::Task<void> UpdateEventTimeAsync();

private:
    PigThiefConfiguration Configuration();
    std::shared_ptr<PigThiefData> Data();
    Runtime::DateTime Now();
    std::optional<PigThiefTrigger> TryGetTriggerLevel(int32_t totalLevelNumber);

    // True when it started an event.
    bool MovePlayerToLevel(int32_t totalLevelNumber, int32_t lastUnlockedLevelNumber);
    void StartEvent(const PigThiefTrigger& trigger, int32_t levelNumber);
    void WinLevel();
    void LoseLevel();
    void CompleteEvent();
    void ThiefEscape();
    void TimeoutEvent();
    void UpdateEventTime();
    void EndEvent(PigThiefEventAction endAction);
    void ClearEventRun(PigThiefData& data);
    void OnSagaLevelCompleted(int32_t levelNumber, int32_t timesCompleted, bool nextLevelUnlocked);
    void OnSagaLevelFailed(int32_t levelNumber, bool isLastUnlockedLevel);
    Runtime::Task<void> ClaimRewardsAsync();

    Services m_services;
    Runtime::Connection m_levelCompleted;
    Runtime::Connection m_levelFailed;
    // The out-of-range escape distance last reported, so a value is reported once in a row.
    std::optional<int32_t> m_reportedEscapeDistance;
};

}  // namespace Brask::Tezra::Saga
