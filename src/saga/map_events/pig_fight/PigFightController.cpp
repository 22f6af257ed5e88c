/*
 * Drives the pig fight from its start on the saga map to its end and the cooldown before the next
 * one. The event's state lives in the player's PigFightData record, while the controller holds
 * only services and map pointers. Arriving at a level may start the event, StartRun marks a run
 * that counts, and the level's completion passes the run to the quest controller. The next
 * progress bar entry then works off the quests, pays rewards and checks the time. Initialize must
 * be called before level results and presenter callbacks can arrive.
 */
#include "saga/map_events/pig_fight/PigFightController.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "bootstrap/commons/async/AsyncHelper.h"
#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "engine/Debug.h"
#include "game/screens/OutOfBirdsOfferProviders.h"
#include "game/run/IRun.h"
#include "game/run/setup/CurrentRunServices.h"
#include "player/controller/PlayerDataController.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "player/sections/saga/config/PigFightEventConfiguration.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardServiceProviders.h"
#include "runtime/Exception.h"
#include "saga/map_events/pig_fight/PigFightAnalytics.h"
#include "saga/map_events/pig_fight/PigFightQuests.h"

namespace Brask::Tezra::Saga {

namespace {

using Runtime::DateTime;
using Runtime::TimeSpan;

// Nothing to show: every wait ends at once.
class NoEventPresenter final : public IPigFightEventPresenter {
public:
    void SetEventTimerExpiredCallback(std::function<Runtime::Task<void>()>) override {}
    void SetProgressBarEntryCallback(std::function<Runtime::Task<void>()>) override {}
    Runtime::Task<void> TimeoutEventAsync() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> CompleteEventAsync() override { return Runtime::CompletedTask(); }
    // The source is left alone here; OnProgressBarEntry completes it when its update ends.
    Runtime::Task<void> UpdateQuestProgress(Runtime::TaskCompletionSource<bool>, bool) override {
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> SendResourceParticles(int32_t, Engine::Vector3) override { return Runtime::CompletedTask(); }
    void StartQuest() override {}
    void CompleteQuest() override {}
    std::string GetAdvisorLocaleForCompletedLevels() override { return {}; }
    Runtime::Task<void> WaitForProgressBarEntryCompleted() override { return Runtime::CompletedTask(); }
    // A count that never changes tells ClaimRewardAsync that no bar entry began during the
    // handout, so it does not wait for one.
    int32_t ProgressBarEntriesBegun() override { return 0; }
    void InitializeSagaMapVisuals(Engine::Transform*, ISagaMapPointProvider*, ISagaMapActionsHandler*) override {}
};

// `time` moved by `span`, held inside the calendar.
DateTime AddClamped(DateTime time, TimeSpan span) {
    // The limits are tested by subtraction before anything is added, so the sum cannot overflow.
    // With 5 ticks left before the maximum and a span of 10, the result is the maximum.
    const int64_t ticks = time.Ticks();
    const int64_t delta = span.Ticks();
    if (delta > 0 && ticks > DateTime::MaxTicks - delta) return DateTime::MaxValue();
    if (delta < 0 && ticks < DateTime::MinTicks - delta) return DateTime::MinValue();
    return time.Add(span);
}

// The factor is widened first so that the product is formed in 64 bits; it holds for any 32-bit
// number of minutes.
TimeSpan Minutes(int32_t minutes) { return TimeSpan(static_cast<int64_t>(minutes) * TimeSpan::TicksPerMinute); }

// Completes the progress update's source when the update ends, however it ends, so that the bar's
// layer never stays blocked.
class ReleaseOnExit {
public:
    explicit ReleaseOnExit(Runtime::TaskCompletionSource<bool> source) : m_source(std::move(source)) {}
    // After a normal end the source has been completed already, and TrySetResult then changes
    // nothing. The call matters when an exception leaves the update early.
    ~ReleaseOnExit() { m_source.TrySetResult(true); }
    ReleaseOnExit(const ReleaseOnExit&) = delete;
    ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;

private:
    Runtime::TaskCompletionSource<bool> m_source;
};

void LogUnpaidQuest(bool hasReward) {
    Engine::Debug::LogError(hasReward ? "[PigFight] A completed quest pays nothing: the reward system is not available."
                                      : "[PigFight] A completed quest pays nothing: it has no reward.");
}

}  // namespace

// Five services are required and are checked after the members are set. A missing presenter is
// replaced by one that shows nothing. The level notifier, reward system provider, current run
// provider and content factory may be null; each is tested where it is used, and its part of the
// event is then skipped.
PigFightController::PigFightController(
    std::shared_ptr<IPigFightEventPresenter> eventPresenter, std::shared_ptr<Configuration> configuration,
    std::shared_ptr<Data> persistentData, std::shared_ptr<PigFight::IQuestController> questController,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<Player::ISagaLevelCompletionNotifier> sagaLevelCompletionNotifier,
    std::shared_ptr<Rewards::IRewardSystemProvider> rewardSystemProvider, std::shared_ptr<PigFightAnalytics> analytics,
    std::shared_ptr<Run::ICurrentRunProvider> currentRunProvider,
    std::shared_ptr<IPigFightOutOfBirdsContentFactory> outOfBirdsContentFactory)
    : m_eventPresenter(eventPresenter ? std::move(eventPresenter) : std::make_shared<NoEventPresenter>()),
      m_configuration(std::move(configuration)),
      m_persistentData(std::move(persistentData)),
      m_questController(std::move(questController)),
      m_serverTime(std::move(serverTime)),
      m_sagaLevelCompletionNotifier(std::move(sagaLevelCompletionNotifier)),
      m_rewardSystemProvider(std::move(rewardSystemProvider)),
      m_analytics(std::move(analytics)),
      m_currentRunProvider(std::move(currentRunProvider)),
      m_outOfBirdsContentFactory(std::move(outOfBirdsContentFactory)) {
    if (!m_configuration) throw Runtime::ArgumentNullException("configuration");
    if (!m_persistentData) throw Runtime::ArgumentNullException("persistentData");
    if (!m_questController) throw Runtime::ArgumentNullException("questController");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
    if (!m_analytics) throw Runtime::ArgumentNullException("analytics");
}

PigFightController::~PigFightController() = default;

// The subscriptions are kept in members, and the lambdas hold a plain pointer to this controller.
// The presenter must therefore not call its two callbacks after the controller is gone.
void PigFightController::Initialize() {
    if (m_sagaLevelCompletionNotifier) {
        m_levelCompleted = m_sagaLevelCompletionNotifier->OnSagaLevelCompleted().Subscribe(
            [this](int32_t levelNumber, int32_t timesCompleted, bool nextLevelUnlocked) {
                OnSagaLevelCompleted(levelNumber, timesCompleted, nextLevelUnlocked);
            });
        m_levelFailed = m_sagaLevelCompletionNotifier->OnSagaLevelFailed().Subscribe(
            [this](int32_t levelNumber, bool isLastUnlockedLevel) {
                OnSagaLevelFailed(levelNumber, isLastUnlockedLevel);
            });
    }
    m_eventPresenter->SetEventTimerExpiredCallback([this] { return UpdateEventTimeAsync(); });
    m_eventPresenter->SetProgressBarEntryCallback([this] { return OnProgressBarEntry(); });
}

// Each call asks the provider again, and two calls may give different results. Methods that need
// several matching values take one copy and read them all from it.
PigFightEventConfiguration PigFightController::EventConfiguration() { return m_configuration->GetConfiguration(); }

// For callers that cannot go on without the record. Queries that should answer "no event" instead
// of throwing read m_persistentData directly and test for null.
std::shared_ptr<PigFightData> PigFightController::PersistentData() {
    std::shared_ptr<PigFightData> data = m_persistentData->Value();
    if (!data) throw Runtime::InvalidOperationException("The player document holds no pig fight data.");
    return data;
}

std::string PigFightController::CurrentTemplateId() { return PersistentData()->TemplateId; }

// An unknown template gives 0 minutes, which puts the event's end at its activation time.
int32_t PigFightController::DurationInMinutesOf(const PigFightEventConfiguration& configuration,
                                                const std::string& templateId) {
    const PigFightQuestsTemplate* questsTemplate = configuration.GetQuestsTemplateForId(templateId);
    return questsTemplate ? questsTemplate->DurationInMinutes : 0;
}

// An event activated at 10:00 with a template of 60 minutes ends at 11:00. The duration is not
// stored with the event, so a changed configuration moves the end of a running one. Between events
// the activation time is the calendar's minimum, so test IsEventActive before relying on this
// value.
DateTime PigFightController::EventEndTime() {
    std::shared_ptr<PigFightData> data = m_persistentData->Value();
    if (!data) return DateTime::MinValue();
    return AddClamped(data->ActivationTime, Minutes(DurationInMinutesOf(EventConfiguration(), data->TemplateId)));
}

TimeSpan PigFightController::EventTimeLeft() { return EventEndTime() - m_serverTime->Now(); }

bool PigFightController::HasCooldownEnded() { return m_serverTime->Now() > PersistentData()->CooldownEndTime; }

bool PigFightController::IsEnabled() { return EventConfiguration().IsEnabled; }

// Disabling the event in the configuration hides a running one without touching its record; once
// enabled again, it is active as before.
bool PigFightController::IsEventActive() {
    if (!IsEnabled()) return false;
    std::shared_ptr<PigFightData> data = m_persistentData->Value();
    return data && data->IsEventActive;
}

Runtime::Task<void> PigFightController::EnterSagaMapAsync(int32_t levelNumber, int32_t lastUnlockedLevelNumber) {
    std::shared_ptr<PigFightData> data = PersistentData();
    if (data->IsEventActive && m_serverTime->Now() > EventEndTime()) {
        // EndEvent is called directly, without TimeoutEvent, so the presenter is not asked to play
        // the timeout. The entry stops here, and the player is not moved.
        EndEvent(PigFightEventOutcome::TimeExpired);
        co_return;
    }
    // When an event is due but the player stands on an older level, the player is first walked to
    // the last unlocked one. With trigger level 15, last unlocked level 20 and the player at 12,
    // the map moves the player to 20. Without a handler from InitializeSagaMapVisuals the walk is
    // skipped.
    if (!data->IsEventActive && HasCooldownEnded() && lastUnlockedLevelNumber >= EventConfiguration().TriggerLevel &&
        lastUnlockedLevelNumber != levelNumber && m_sagaMapActionsHandler != nullptr) {
        co_await m_sagaMapActionsHandler->MovePlayerToLevel(lastUnlockedLevelNumber);
    }
    // The last unlocked level is passed for both numbers, so this counts as an arrival there and
    // updates CurrentPlayerLevel.
    co_await MovePlayerToLevelAsync(lastUnlockedLevelNumber, lastUnlockedLevelNumber);
}

// The work is done during the call, before the task is awaited, and an exception is thrown
// straight to the caller, not carried by the task.
Runtime::Task<void> PigFightController::MovePlayerToLevelAsync(int32_t totalLevelNumber,
                                                               int32_t lastUnlockedLevelNumber) {
    MovePlayerToLevel(totalLevelNumber, lastUnlockedLevelNumber);
    return Runtime::CompletedTask();
}

void PigFightController::MovePlayerToLevel(int32_t totalLevelNumber, int32_t lastUnlockedLevelNumber) {
    const PigFightEventConfiguration configuration = EventConfiguration();
    std::shared_ptr<PigFightData> data = PersistentData();
    // An index at or past the end of the list means that no event is left to start; nothing is
    // updated in that case, not even the player's level.
    if (data->EventIndex < 0 || static_cast<size_t>(data->EventIndex) >= configuration.TemplateIds.size()) return;
    if (totalLevelNumber == lastUnlockedLevelNumber) data->CurrentPlayerLevel = totalLevelNumber;
    if (data->IsEventActive) return;
    // The first event of all skips the cooldown test when the player reaches the trigger level as
    // the newest one. With trigger level 15 and index 0, arriving at 15 starts it at once;
    // arriving at 16 with 16 unlocked starts it only if the cooldown is over.
    const bool firstArrivalAtTrigger = totalLevelNumber == configuration.TriggerLevel &&
                                       lastUnlockedLevelNumber == configuration.TriggerLevel && data->EventIndex == 0;
    if (firstArrivalAtTrigger || (lastUnlockedLevelNumber >= configuration.TriggerLevel && HasCooldownEnded()))
        StartEvent(totalLevelNumber);
}

// EventIndex must lie within TemplateIds; both callers check this beforehand, and at() throws if
// it does not.
void PigFightController::StartEvent(int32_t totalLevelNumber) {
    const PigFightEventConfiguration configuration = EventConfiguration();
    std::shared_ptr<PigFightData> data = PersistentData();
    data->IsEventActive = true;
    data->ActivationTime = m_serverTime->Now();
    // Set before the event is logged, because the duration below is looked up by this id.
    data->TemplateId = configuration.TemplateIds.at(static_cast<size_t>(data->EventIndex));
    data->QuestsCompleted = 0;
    data->QuestClaimPending = false;
    data->QuestData.CurrentValue = 0;
    data->QuestData.StatValueRecorded = 0;
    data->EventRunStarted = false;
    data->CooldownEndTime = DateTime::MaxValue();
    data->CurrentPlayerLevel = totalLevelNumber;
    data->EventActivationLevel = totalLevelNumber;
    // Computed in 64 bits and then clamped for the 32-bit log field: 40000000 minutes are
    // 2400000000 seconds and are logged as 2147483647.
    const int64_t seconds = static_cast<int64_t>(DurationInMinutesOf(configuration, data->TemplateId)) * 60;
    // The log's event id counts from 1, so index 0 is event 1. The quest count has just been reset
    // and is logged as 0.
    m_analytics->LogEventStarted(data->EventIndex + 1,
                                 static_cast<int32_t>(std::clamp<int64_t>(seconds, std::numeric_limits<int32_t>::min(),
                                                                          std::numeric_limits<int32_t>::max())),
                                 data->QuestsCompleted, m_questController->TotalQuestsCount(), totalLevelNumber - 1);
    m_analytics->SetEventRunActive(true);
}

void PigFightController::StartRun(int32_t levelNumber, int32_t lastUnlockedLevelNumber) {
    std::shared_ptr<PigFightData> data = PersistentData();
    // Only a run of the newest level counts for the event. Both flags are assigned either way, so
    // starting a replay of an older level clears what an earlier run had set.
    const bool eventRun = data->IsEventActive && levelNumber == lastUnlockedLevelNumber;
    data->EventRunStarted = eventRun;
    // This flag outlives the run: the level's result clears EventRunStarted, while this one stays
    // set for the next progress bar entry.
    data->ShouldProcessQuests = eventRun;
}

void PigFightController::InitializeSagaMapVisuals(Engine::Transform* mapRoot,
                                                  ISagaMapPointProvider* sagaMapPointProvider,
                                                  ISagaMapActionsHandler* sagaMapActionsHandler) {
    // Both pointers are borrowed and kept until the next call, so they must stay valid while the
    // map is in use. Null is allowed, and the users test for it.
    m_sagaMapPointProvider = sagaMapPointProvider;
    m_sagaMapActionsHandler = sagaMapActionsHandler;
    m_eventPresenter->InitializeSagaMapVisuals(mapRoot, sagaMapPointProvider, sagaMapActionsHandler);
}

std::string PigFightController::GetActiveEventStateAnalytics() {
    std::shared_ptr<PigFightData> data = PersistentData();
    return m_analytics->GetActiveEventStateAnalytics(data->EventActivationLevel, data->QuestsCompleted,
                                                     m_questController->TotalQuestsCount());
}

std::string PigFightController::GetRelevantEventStateAnalytics() {
    return m_analytics->GetRelevantEventStateAnalytics();
}

// Asks without changing anything. The hub puts this question to disabled events too, so the
// enabled test is needed here, and a missing record gives false, not an exception.
bool PigFightController::CanStartEventAtLevel(int32_t totalLevelNumber, int32_t lastUnlockedLevelNumber) {
    if (!IsEnabled() || IsEventActive()) return false;
    const PigFightEventConfiguration configuration = EventConfiguration();
    std::shared_ptr<PigFightData> data = m_persistentData->Value();
    if (!data || data->EventIndex < 0 || static_cast<size_t>(data->EventIndex) >= configuration.TemplateIds.size())
        return false;
    if (totalLevelNumber == lastUnlockedLevelNumber && totalLevelNumber == configuration.TriggerLevel) return true;
    return lastUnlockedLevelNumber >= configuration.TriggerLevel && HasCooldownEnded();
}

bool PigFightController::LevelRestrictedByEvent(int32_t levelNumber, int32_t lastUnlockedLevel,
                                                std::string& restrictionMessage) {
    // The advisor's text is looked up only for a restricted level: the map asks for every tap.
    const bool restricted = IsEventActive() && levelNumber < lastUnlockedLevel;
    restrictionMessage = restricted ? m_eventPresenter->GetAdvisorLocaleForCompletedLevels() : std::string();
    return restricted;
}

bool PigFightController::TryGetOutOfBirdsCustomContentProvider(
    std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider>& provider) {
    provider = nullptr;
    std::shared_ptr<PigFightData> data = m_persistentData->Value();
    // Custom content is offered only during a run that counts for the event. If the factory
    // returns null, the answer is false as well, so true comes with a usable provider.
    if (!data || !data->EventRunStarted || !m_outOfBirdsContentFactory) return false;
    provider = m_outOfBirdsContentFactory->CreateContentProvider();
    return provider != nullptr;
}

bool PigFightController::TryGetOutOfBirdsCustomConfirmationContentProvider(
    std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider>& provider) {
    provider = nullptr;
    std::shared_ptr<PigFightData> data = m_persistentData->Value();
    if (!data || !data->EventRunStarted || !m_outOfBirdsContentFactory) return false;
    provider = m_outOfBirdsContentFactory->CreateConfirmationContentProvider();
    return provider != nullptr;
}

void PigFightController::OnSagaLevelCompleted(int32_t, int32_t, bool) {
    std::shared_ptr<PigFightData> data = m_persistentData->Value();
    if (!data || !data->IsEventActive || !m_currentRunProvider) return;
    Run::IRun* run = m_currentRunProvider->GetCurrentRun();
    // Completions from other kinds of run are ignored and leave the event-run flag as it is.
    if (run == nullptr || !(Run::IsSagaRunType(run->RunType()) || Run::IsTutorialRunType(run->RunType()))) return;
    // The run is read while it is still the current one; its quests are shown and paid later, at
    // the next progress bar entry.
    m_questController->ProcessRunStats();
    data->EventRunStarted = false;
}

void PigFightController::OnSagaLevelFailed(int32_t, bool isLastUnlockedLevel) {
    std::shared_ptr<PigFightData> data = m_persistentData->Value();
    // Failing an older level leaves the flag alone. ShouldProcessQuests is not cleared here, so
    // the bar's next entry still runs its update after a failed run.
    if (data && isLastUnlockedLevel) data->EventRunStarted = false;
}

// Works off the recorded progress first and checks the event's time last, so that quests finished
// by the last run are paid before the event can time out.
Runtime::Task<void> PigFightController::OnProgressBarEntry() {
    std::shared_ptr<PigFightData> data = PersistentData();
    // A recorded value is enough on its own: the update still runs when a replay of an older level
    // has cleared the flag.
    if (data->ShouldProcessQuests || data->QuestData.StatValueRecorded != 0) {
        Runtime::TaskCompletionSource<bool> taskCompletionSource;
        ReleaseOnExit release(taskCompletionSource);
        int32_t previouslyCompleted = m_questController->QuestsCompleted();
        if (data->QuestData.StatValueRecorded > 0) {
            Engine::Vector3 position{};
            // If the map cannot give the level's position, the particles start from the zero
            // vector and the update goes on.
            if (m_sagaMapPointProvider == nullptr ||
                !m_sagaMapPointProvider->TryGetLevelPointPosition(data->CurrentPlayerLevel, position)) {
                position = Engine::Vector3{};
            }
            co_await m_eventPresenter->SendResourceParticles(data->QuestData.StatValueRecorded, position);
        }
        bool hasNextQuest = true;
        // One run can finish several quests, and each pass handles one. If the progress covers the
        // current quest but not the next, the first pass pays and returns true, and the second
        // finds nothing finished and returns false. Completing the last quest ends the loop as
        // well.
        while (hasNextQuest) {
            hasNextQuest = co_await UpdateQuestsProgress(taskCompletionSource);
            const int32_t completed = m_questController->QuestsCompleted();
            if (completed > previouslyCompleted) {
                // The record is fetched again because the loop has awaited since the first read.
                std::shared_ptr<PigFightData> current = PersistentData();
                m_analytics->LogEventProgress(current->EventIndex + 1, 1, completed,
                                              m_questController->TotalQuestsCount(), current->CurrentPlayerLevel - 1);
                previouslyCompleted = completed;
            }
        }
        taskCompletionSource.TrySetResult(true);
        // Cleared only after the whole update. If an exception ends the update early, this line is
        // not reached and a flag still set lets the next entry try again.
        PersistentData()->ShouldProcessQuests = false;
    }
    // Asked afresh, since completing the last quest above may have ended the event already.
    if (IsEventActive() && m_serverTime->Now() >= EventEndTime()) TimeoutEvent();
}

void PigFightController::ProcessQuestUpdate() {
    // For callers that do not wait: the update is started here and its result is not returned.
    Utility::Async::AsyncHelper::ExecuteAsync([this] { return OnProgressBarEntry(); });
}

Runtime::Task<bool> PigFightController::UpdateQuestsProgress(Runtime::TaskCompletionSource<bool> taskCompletionSource) {
    Rewards::RewardPtr reward;
    // False means the current quest is not finished yet. The bar still shows the new progress, and
    // the result stops the caller's loop.
    if (!m_questController->UpdateQuestProgress(reward)) {
        co_await m_eventPresenter->UpdateQuestProgress(taskCompletionSource, false);
        co_return false;
    }
    // The next quest is begun in the data before the first wait, but the presenter shows it only
    // after the reward has been handed out.
    const bool hasNextQuest = m_questController->StartNextQuest();
    co_await m_eventPresenter->UpdateQuestProgress(taskCompletionSource, true);
    m_eventPresenter->CompleteQuest();
    // The event ends before the reward is paid. The reward was taken out above and is held by this
    // coroutine, so the reset in EndEvent does not affect it.
    if (!hasNextQuest) CompleteEvent();
    co_await ClaimRewardAsync(std::move(reward));
    if (hasNextQuest) m_eventPresenter->StartQuest();
    co_return hasNextQuest;
}

Runtime::Task<void> PigFightController::ClaimRewardAsync(Rewards::RewardPtr reward) {
    std::shared_ptr<Rewards::IRewardSystem> rewardSystem =
        m_rewardSystemProvider ? m_rewardSystemProvider->Get() : nullptr;
    // A quest that cannot be paid is logged and counts as claimed; the caller goes on to the next
    // quest without any wait.
    if (!reward || !rewardSystem) {
        LogUnpaidQuest(reward != nullptr);
        co_return;
    }
    // The handout's full-screen popup hides the bar; the claim waits for the bar's entry after it,
    // but only for one that began during the handout: without such an entry it goes on at once.
    const int32_t entriesBefore = m_eventPresenter->ProgressBarEntriesBegun();
    Rewards::RewardList rewards{std::move(reward)};
    Runtime::Task<void> handout =
        rewardSystem->GiveRewardsAsync(std::move(rewards), Rewards::RewardModels::RewardSource::PigFight,
                                       Rewards::RewardCallbackData(), -1, nullptr, true);
    co_await handout;
    // The count was taken before the handout began, so an entry during it shows as a difference.
    // Waiting without that test could hang on an entry that does not come.
    if (m_eventPresenter->ProgressBarEntriesBegun() != entriesBefore)
        co_await m_eventPresenter->WaitForProgressBarEntryCompleted();
    co_await Commons::Async::Awaitable::WaitForSecondsAsync(0.3f);
}

Runtime::Task<void> PigFightController::UpdateEventTimeAsync() {
    UpdateEventTime();
    return Runtime::CompletedTask();
}

void PigFightController::UpdateEventTime() {
    std::shared_ptr<PigFightData> data = m_persistentData->Value();
    // An event does not time out in the middle of a run that counts for it. If its time passes
    // then, it stays active until the run's result is in, and a later timer call or progress bar
    // entry ends it.
    if (!data || !data->IsEventActive || data->EventRunStarted) return;
    if (m_serverTime->Now() >= EventEndTime()) TimeoutEvent();
}

// The data is reset before the presenter starts, so the presenter already finds the next event's
// state. Its task is not awaited, and the caller goes on at once.
void PigFightController::TimeoutEvent() {
    EndEvent(PigFightEventOutcome::TimeExpired);
    Utility::Async::AsyncHelper::Forget(m_eventPresenter->TimeoutEventAsync());
}

void PigFightController::CompleteEvent() {
    EndEvent(PigFightEventOutcome::Won);
    Utility::Async::AsyncHelper::Forget(m_eventPresenter->CompleteEventAsync());
}

// Closes the running event and prepares the next. The order matters: the steps that read the old
// event come first, then the reset, then the move to the next template, which may start a new
// event within this same call.
void PigFightController::EndEvent(PigFightEventOutcome outcome) {
    std::shared_ptr<PigFightData> data = PersistentData();
    // Logged before the reset, because the time left, the quest count and the index are all
    // overwritten below.
    m_analytics->LogEventEnded(data->EventIndex + 1, EventTimeLeft(), outcome, data->QuestsCompleted,
                               data->CurrentPlayerLevel);
    // Cleared before the next event can start further down; done after it, this would undo the
    // flag that StartEvent sets.
    m_analytics->SetEventRunActive(false);
    // Kept in a local because the activation time and template id it is computed from are cleared
    // next.
    const DateTime endTime = EventEndTime();
    data->IsEventActive = false;
    data->ActivationTime = DateTime::MinValue();
    data->TemplateId.clear();
    data->QuestsCompleted = 0;
    data->QuestClaimPending = false;
    data->QuestData.CurrentValue = 0;
    data->QuestData.StatValueRecorded = 0;
    data->EventRunStarted = false;
    data->ShouldProcessQuests = false;
    data->EventIndex += 1;
    const PigFightEventConfiguration configuration = EventConfiguration();
    // After the last template the index stays one past the end: with three templates it goes from
    // 2 to 3, the template id stays empty, and no event starts until the configuration lists more.
    if (data->EventIndex < 0 || static_cast<size_t>(data->EventIndex) >= configuration.TemplateIds.size()) return;
    data->TemplateId = configuration.TemplateIds[static_cast<size_t>(data->EventIndex)];
    const PigFightQuestsTemplate* next = configuration.GetQuestsTemplateForId(data->TemplateId);
    // The cooldown is taken from the template that comes next, not from the one that has just
    // ended.
    const TimeSpan cooldown = Minutes(next ? next->CooldownInMinutes : 0);
    // Ended late, after the next cooldown had run out already: the next event starts at once.
    if (m_serverTime->Now() >= AddClamped(endTime, cooldown)) StartEvent(data->CurrentPlayerLevel);
    // The wait counts from now, not from the scheduled end. With an end due at 10:00, a cooldown
    // of 60 minutes and the event closed at 10:30, the next one may start after 11:30.
    data->CooldownEndTime = AddClamped(m_serverTime->Now(), cooldown);
}

}  // namespace Brask::Tezra::Saga
