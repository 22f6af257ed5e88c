#pragma once
// The pig fight map event: a timed run of quests over the templates of the configuration, one
// template per event. The first event starts when the player stands on the trigger level as the
// newest level; every ended event moves on to the next template and starts its cooldown, after
// which the next event starts on the map; after the last template none starts. Won runs of the
// newest level gather the active quest's statistic, which is counted into the quests when the
// progress bar first enters on the map: completed quests pay their reward one after another.
//
// All state lives in the player document's PigFightData section, which the player document saves;
// the analytics' event-run flag alone lives in memory. Times are server time.
//
// Main thread only; the asynchronous steps continue there and may interleave between awaits.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "engine/math/Vector.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "saga/map_events/SagaMapEvent.h"
#include "saga/map_events/pig_fight/PigFightControllerServices.h"
#include "saga/map_events/pig_fight/PigFightEventOutcome.h"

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
class IReward;
class IRewardSystemProvider;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::Run {
class ICurrentRunProvider;
}
namespace Brask::Tezra::RunScreens {
class IOutOfBirdsCustomContentProvider;
}

namespace Brask::Tezra::Saga {

class PigFightAnalytics;
class PigFightData;
struct PigFightEventConfiguration;
namespace PigFight {
class IQuestController;
}

// The pig fight's screens on the map, as the controller drives them.
class IPigFightEventPresenter {
public:
    virtual ~IPigFightEventPresenter() = default;
    // Called when the event's countdown on the map expires.
    virtual void SetEventTimerExpiredCallback(std::function<Runtime::Task<void>()> callback) = 0;
    // Called after the bar's first entry on the map.
    virtual void SetProgressBarEntryCallback(std::function<Runtime::Task<void>()> callback) = 0;
    // Both hide the bar.
    virtual Runtime::Task<void> TimeoutEventAsync() = 0;
    virtual Runtime::Task<void> CompleteEventAsync() = 0;
    // Blocks map interaction until `tcs` completes, animates the current quest's progress (to its
    // target when `isCompleted`) and finishes when the animation has run.
    virtual Runtime::Task<void> UpdateQuestProgress(Runtime::TaskCompletionSource<bool> tcs, bool isCompleted) = 0;
    // Flies the particles from the world position to the bar; finishes when they have arrived.
    virtual Runtime::Task<void> SendResourceParticles(int32_t particleCount, Engine::Vector3 sourcePos) = 0;
    virtual void StartQuest() = 0;
    virtual void CompleteQuest() = 0;
    virtual std::string GetAdvisorLocaleForCompletedLevels() = 0;
    // Finishes when the bar's pending entry has completed, at once when none is pending.
    virtual Runtime::Task<void> WaitForProgressBarEntryCompleted() = 0;
    // How many entries of the bar have begun so far; a claim waits only for an entry that began
    // during its handout.
    virtual int32_t ProgressBarEntriesBegun() = 0;
    virtual void InitializeSagaMapVisuals(Engine::Transform* mapRoot, ISagaMapPointProvider* sagaMapPointProvider,
                                          ISagaMapActionsHandler* sagaMapActionsHandler) = 0;
};

// Makes the pig fight's content of the out-of-birds popup and of its give-up confirmation.
class IPigFightOutOfBirdsContentFactory {
public:
    virtual ~IPigFightOutOfBirdsContentFactory() = default;
    virtual std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider> CreateContentProvider() = 0;
    virtual std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider> CreateConfirmationContentProvider() = 0;
};

class PigFightController final : public ISagaMapEvent, public IPigFightController, public IPigFightEventTimer {
public:
    using Interfaces = std::tuple<ISagaMapEvent, IPigFightController, IPigFightEventTimer>;
    using Configuration = Commons::Configuration::IConfigurationDataProvider<PigFightEventConfiguration>;
    using Data = Commons::Persistence::IPersistentDataProvider<PigFightData>;

    // The configuration, the data, the quest controller and the server time are required
    // (ArgumentNullException). Without a presenter nothing is shown and every wait on the screens
    // ends at once; without the reward system a completed quest pays nothing (logged); without
    // the run provider no win is counted; without the content factory no out-of-birds content is
    // offered.
    PigFightController(std::shared_ptr<IPigFightEventPresenter> eventPresenter,
                       std::shared_ptr<Configuration> configuration, std::shared_ptr<Data> persistentData,
                       std::shared_ptr<PigFight::IQuestController> questController,
                       std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                       std::shared_ptr<Player::ISagaLevelCompletionNotifier> sagaLevelCompletionNotifier,
                       std::shared_ptr<Rewards::IRewardSystemProvider> rewardSystemProvider,
                       std::shared_ptr<PigFightAnalytics> analytics,
                       std::shared_ptr<Run::ICurrentRunProvider> currentRunProvider = nullptr,
                       std::shared_ptr<IPigFightOutOfBirdsContentFactory> outOfBirdsContentFactory = nullptr);
    ~PigFightController() override;

    // Subscribes to the run results and hands the presenter its two callbacks.
    void Initialize();

    PigFightEventConfiguration EventConfiguration();
    // The section of the player document; InvalidOperationException while there is none.
    std::shared_ptr<PigFightData> PersistentData();
    std::string CurrentTemplateId();
    // The activation time plus the current template's duration (the activation time without a
    // template); clamped to the calendar.
    Runtime::DateTime EventEndTime() override;
    // Negative once the end has passed.
    Runtime::TimeSpan EventTimeLeft();
    bool HasCooldownEnded();

    bool IsEnabled() override;
    bool IsEventActive() override;
    float SagaEnergyCostMultiplier() override { return 1.0f; }
    Runtime::Task<void> EnterSagaMapAsync(int32_t levelNumber, int32_t lastUnlockedLevelNumber) override;
    Runtime::Task<void> MovePlayerToLevelAsync(int32_t totalLevelNumber, int32_t lastUnlockedLevelNumber) override;
    void InitiatePlayerMovementToLevel(int32_t, int32_t) override {}
    void StartRun(int32_t levelNumber, int32_t lastUnlockedLevelNumber) override;
    void InitializeSagaMapVisuals(Engine::Transform* mapRoot, ISagaMapPointProvider* sagaMapPointProvider,
                                  ISagaMapActionsHandler* sagaMapActionsHandler) override;
    std::string GetActiveEventStateAnalytics() override;
    std::string GetRelevantEventStateAnalytics() override;
    // False once no template is left.
    bool CanStartEventAtLevel(int32_t totalLevelNumber, int32_t lastUnlockedLevelNumber) override;

    bool LevelRestrictedByEvent(int32_t levelNumber, int32_t lastUnlockedLevel,
                                std::string& restrictionMessage) override;
    // A new provider while a run of the event is started.
    bool TryGetOutOfBirdsCustomContentProvider(std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider>& provider);
    bool TryGetOutOfBirdsCustomConfirmationContentProvider(
        std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider>& provider);

    // The bar's countdown expired: times the event out unless a run of the event is started.
    Runtime::Task<void> UpdateEventTimeAsync();
    // After the bar's first entry: counts what won runs gathered into the quests and pays each
    // completed quest. Map interaction on the bar's layer stays blocked until it ends, on every
    // path.
    Runtime::Task<void> OnProgressBarEntry();
    // Starts OnProgressBarEntry without waiting.
    void ProcessQuestUpdate();

private:
    void MovePlayerToLevel(int32_t totalLevelNumber, int32_t lastUnlockedLevelNumber);
    void StartEvent(int32_t totalLevelNumber);
    void EndEvent(PigFightEventOutcome outcome);
    void TimeoutEvent();
    void CompleteEvent();
    void UpdateEventTime();
    Runtime::Task<bool> UpdateQuestsProgress(Runtime::TaskCompletionSource<bool> taskCompletionSource);
    Runtime::Task<void> ClaimRewardAsync(std::shared_ptr<Rewards::IReward> reward);
    void OnSagaLevelCompleted(int32_t levelNumber, int32_t timesCompleted, bool nextLevelUnlocked);
    void OnSagaLevelFailed(int32_t levelNumber, bool isLastUnlockedLevel);
    // The duration, in minutes, of the template of that id; 0 without one.
    int32_t DurationInMinutesOf(const PigFightEventConfiguration& configuration, const std::string& templateId);

    std::shared_ptr<IPigFightEventPresenter> m_eventPresenter;
    std::shared_ptr<Configuration> m_configuration;
    std::shared_ptr<Data> m_persistentData;
    std::shared_ptr<PigFight::IQuestController> m_questController;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Player::ISagaLevelCompletionNotifier> m_sagaLevelCompletionNotifier;
    std::shared_ptr<Rewards::IRewardSystemProvider> m_rewardSystemProvider;
    std::shared_ptr<PigFightAnalytics> m_analytics;
    std::shared_ptr<Run::ICurrentRunProvider> m_currentRunProvider;
    std::shared_ptr<IPigFightOutOfBirdsContentFactory> m_outOfBirdsContentFactory;
    ISagaMapPointProvider* m_sagaMapPointProvider = nullptr;
    ISagaMapActionsHandler* m_sagaMapActionsHandler = nullptr;
    Runtime::Connection m_levelCompleted;
    Runtime::Connection m_levelFailed;
};

}  // namespace Brask::Tezra::Saga
