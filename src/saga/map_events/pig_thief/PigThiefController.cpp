/*
 * Turns saga level results and map moves into steps of a pursuit whose state sits in the shared
 * PigThiefData section. StartRun marks a run as counting. A failure is applied as soon as it is
 * reported, while a win waits until the map moves the player to a new level. These rules change
 * the stored distance, record one pending action in `LastAction`, and start a cooldown when the
 * event ends. OnProgressBarEntry, MovePlayerToLevelAsync and UpdateEventTimeAsync later show that
 * action through the presenter and clear it. Initialize must run before level results and
 * presenter callbacks can arrive.
 */
#include "saga/map_events/pig_thief/PigThiefController.h"

#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "engine/Debug.h"
#include "player/controller/PlayerDataController.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardDictionaries.h"
#include "rewards/core/RewardServiceProviders.h"
#include "runtime/di/IObjectResolver.h"
#include "saga/map_events/pig_thief/PigThiefAnalytics.h"
#include "saga/map_events/pig_thief/PigThiefEventPresenter.h"
#include "saga/map_events/pig_thief/PigThiefOutOfBirdsContent.h"
#include "saga/map_events/pig_thief/PigThiefRules.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::Saga {

using Rewards::RewardModels::RewardSource;

namespace {

// Looks up an optional service. The outcome is read from the pointer alone: a service that the
// container lacks stays null, and the methods below test for that before each use.
template <class T>
std::shared_ptr<T> PigThiefControllerService(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

}  // namespace

PigThiefController::Services PigThiefController::Services::From(Runtime::DI::IObjectResolver& resolver) {
    Services services;
    services.Configuration =
        PigThiefControllerService<Commons::Configuration::IConfigurationDataProvider<PigThiefConfiguration>>(resolver);
    services.Data = PigThiefControllerService<Commons::Persistence::IPersistentDataProvider<PigThiefData>>(resolver);
    services.ServerTime = PigThiefControllerService<Commons::ServerTime::IServerTime>(resolver);
    // Resolve is used here instead of the optional lookup because the analytics are required when
    // the services come from the container. The methods still test the pointer, since Services can
    // also be filled by hand.
    services.Analytics = resolver.Resolve<PigThiefAnalytics>();
    services.Presenter = PigThiefControllerService<IPigThiefEventPresenter>(resolver);
    services.RewardFactories = PigThiefControllerService<Rewards::IRewardFactoryProvider>(resolver);
    services.RewardSystems = PigThiefControllerService<Rewards::IRewardSystemProvider>(resolver);
    services.LevelCompletion = PigThiefControllerService<Player::ISagaLevelCompletionNotifier>(resolver);
    services.OutOfBirdsContent = PigThiefControllerService<IPigThiefOutOfBirdsContentFactory>(resolver);
    return services;
}

PigThiefController::PigThiefController(Services services) : m_services(std::move(services)) {}

// Needs a shared_ptr that already owns the controller. In the constructor weak_from_this would
// give an empty pointer, and each callback below would silently do nothing. The callbacks capture
// the weak pointer so that neither the notifier nor the presenter keeps the controller alive.
void PigThiefController::Initialize() {
    std::weak_ptr<PigThiefController> weak = weak_from_this();
    if (m_services.LevelCompletion) {
        m_levelCompleted = m_services.LevelCompletion->OnSagaLevelCompleted().Subscribe(
            [weak](int32_t levelNumber, int32_t timesCompleted, bool nextLevelUnlocked) {
                if (auto self = weak.lock()) self->OnSagaLevelCompleted(levelNumber, timesCompleted, nextLevelUnlocked);
            });
        m_levelFailed = m_services.LevelCompletion->OnSagaLevelFailed().Subscribe(
            [weak](int32_t levelNumber, bool isLastUnlockedLevel) {
                if (auto self = weak.lock()) self->OnSagaLevelFailed(levelNumber, isLastUnlockedLevel);
            });
    }
    if (!m_services.Presenter) return;
    m_services.Presenter->SetProgressBarEntryCallback([weak]() -> Runtime::Task<void> {
        auto self = weak.lock();
        // A callback must return a task that can be awaited, so a controller that is gone answers
        // with a completed one.
        return self ? self->OnProgressBarEntry() : Runtime::CompletedTask();
    });
    m_services.Presenter->SetEventTimerExpiredCallback([weak]() -> Runtime::Task<void> {
        auto self = weak.lock();
        return self ? self->UpdateEventTimeAsync() : Runtime::CompletedTask();
    });
}

// Returns a copy, so references into it last only as long as the caller keeps that copy. Without a
// provider the default configuration applies.
PigThiefConfiguration PigThiefController::Configuration() {
    return m_services.Configuration ? m_services.Configuration->GetConfiguration() : PigThiefConfiguration{};
}

// Null when there is no provider. StartEvent and EndEvent use the result unchecked, so their
// callers must have found the section first.
std::shared_ptr<PigThiefData> PigThiefController::Data() {
    return m_services.Data ? m_services.Data->Value() : nullptr;
}

Runtime::DateTime PigThiefController::Now() {
    return m_services.ServerTime ? m_services.ServerTime->Now() : Runtime::DateTime::UtcNow();
}

bool PigThiefController::IsEnabled() { return Configuration().IsEnabled; }

bool PigThiefController::IsEventActive() {
    auto data = Data();
    return IsEnabled() && data && (data->IsEventActive || data->LastAction != PigThiefEventAction::None);
}

// The last value read is remembered even when it is in range, which decides when the error line
// comes back. Reading 15 logs and returns 12, and reading 15 again is silent. After a read of 8,
// another 15 logs once more.
int32_t PigThiefController::ThiefEscapeDistance() {
    const int32_t configured = Configuration().ThiefEscapeDistance;
    const int32_t clamped = PigThiefEscapeDistance::Clamp(configured);
    if (clamped != configured && m_reportedEscapeDistance != configured) {
        Engine::Debug::LogError("[PigThiefController] ThiefEscapeDistance " + std::to_string(configured) +
                                " is outside " + std::to_string(PigThiefEscapeDistance::MinEscapeDistance) + ".." +
                                std::to_string(PigThiefEscapeDistance::MaxEscapeDistance) + "; " +
                                std::to_string(clamped) + " is used.");
    }
    m_reportedEscapeDistance = configured;
    return clamped;
}

// Computed anew from the stored activation time and the current configuration, so a changed
// duration also moves the end of a running event. Without data the start is the minimum date,
// which puts the end far in the past.
Runtime::DateTime PigThiefController::EventEndTime() {
    auto data = Data();
    const Runtime::DateTime start = data ? data->ActivationTime : Runtime::DateTime::MinValue();
    return start.AddSeconds(Configuration().EventDurationSeconds);
}

Runtime::TimeSpan PigThiefController::EventTimeLeft() { return EventEndTime() - Now(); }

// The rules change the stored distance at once, but the screens still have to animate towards it.
// If a loss raised it from 3 to 4 and its change is 1, this gives 3 until the action is cleared,
// then 4.
int32_t PigThiefController::ThiefDistance() {
    auto data = Data();
    if (!data) return 0;
    return data->ThiefDistance - GetThiefDistanceChange(data->LastAction);
}

// Uses the shown distance, not the stored one. With the player at level 20 and a pending loss from
// 3 to 4, the thief stands at 23 until the loss has been shown, then at 24.
int32_t PigThiefController::ThiefLevelNumber() {
    auto data = Data();
    return (data ? data->CurrentPlayerLevel : 0) + ThiefDistance();
}

bool PigThiefController::IsLastLevelBeforeEscape() {
    auto data = Data();
    // Compared in 64 bits because adding 1 to the largest 32-bit distance would overflow.
    return data && static_cast<int64_t>(ThiefEscapeDistance()) == static_cast<int64_t>(data->ThiefDistance) + 1;
}

Runtime::Task<void> PigThiefController::EnterSagaMapAsync(int32_t levelNumber, int32_t lastUnlockedLevelNumber) {
    auto data = Data();
    // OnSagaLevelCompleted and OnSagaLevelFailed both clear the run flag, so finding it set here
    // means that no result was handled for that run. It is cleared before the loss is counted, so
    // the next entry cannot count the same run again.
    if (data && data->IsEventActive && data->EventRunStarted) {
        // A run of the event's level ended neither won nor failed (the application was closed).
        ClearEventRun(*data);
        LoseLevel();
    }
    // Comes after the loss, because the move may count as a win or start an event. If the loss has
    // just ended the event, the move no longer finds one to win.
    co_await MovePlayerToLevelAsync(levelNumber, lastUnlockedLevelNumber);
}

Runtime::Task<void> PigThiefController::MovePlayerToLevelAsync(int32_t totalLevelNumber,
                                                               int32_t lastUnlockedLevelNumber) {
    // True means that an event was just started. A win also changes the state but returns false,
    // because OnProgressBarEntry shows it.
    if (!MovePlayerToLevel(totalLevelNumber, lastUnlockedLevelNumber)) co_return;
    // The local shared_ptr keeps the presenter alive across the await.
    std::shared_ptr<IPigThiefEventPresenter> presenter = m_services.Presenter;
    if (!presenter) co_return;
    co_await presenter->StartEventAsync(ThiefLevelNumber(), EventEndTime(), GetActiveRewards());
    // The section is fetched again because other operations may have run during the await. Without
    // a presenter this line is not reached and the start stays pending.
    if (auto data = Data()) data->LastAction = PigThiefEventAction::None;
}

void PigThiefController::StartRun(int32_t levelNumber, int32_t lastUnlockedLevelNumber) {
    auto data = Data();
    if (!data) return;
    // Assigned either way, so starting a replay of an older level also removes a flag left from an
    // earlier run. While the flag is set, UpdateEventTime does not end the event.
    data->EventRunStarted = data->IsEventActive && levelNumber == lastUnlockedLevelNumber;
    if (m_services.Analytics) m_services.Analytics->SetEventRunActive(data->EventRunStarted);
}

void PigThiefController::InitializeSagaMapVisuals(Engine::Transform* mapRoot,
                                                  ISagaMapPointProvider* sagaMapPointProvider,
                                                  ISagaMapActionsHandler*) {
    if (!m_services.Presenter) return;
    m_services.Presenter->InitializeSagaMapVisuals(IsEventActive(), ThiefLevelNumber(), mapRoot, sagaMapPointProvider,
                                                   GetActiveRewards());
}

// Reports the stored distance, which already includes a change that the map has yet to show.
std::string PigThiefController::GetActiveEventStateAnalytics() {
    auto data = Data();
    if (!data) return {};
    return PigThiefAnalytics::GetActiveEventStateAnalytics(data->ActivatedTrigger, data->ThiefDistance,
                                                           ThiefEscapeDistance());
}

std::string PigThiefController::GetRelevantEventStateAnalytics() {
    return m_services.Analytics ? m_services.Analytics->GetRelevantEventStateAnalytics() : std::string();
}

bool PigThiefController::CanStartEventAtLevel(int32_t totalLevelNumber, int32_t lastUnlockedLevelNumber) {
    return IsEnabled() && !IsEventActive() && totalLevelNumber == lastUnlockedLevelNumber &&
           TryGetTriggerLevel(totalLevelNumber).has_value();
}

bool PigThiefController::ShouldAllowReplay(int32_t totalLevelNumber) {
    // An event whose end is still pending counts as active here, so the player's current level
    // stays blocked until that end has been shown.
    if (!IsEventActive()) return true;
    auto data = Data();
    return !(data && totalLevelNumber == data->CurrentPlayerLevel);
}

bool PigThiefController::TryGetOutOfBirdsCustomContentProvider(
    std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider>& provider) {
    auto data = Data();
    // The caller's pointer is overwritten in every case, so a provider it held before is dropped
    // when none applies.
    provider = data && data->EventRunStarted && m_services.OutOfBirdsContent
                   ? m_services.OutOfBirdsContent->CreateContentProvider()
                   : nullptr;
    return provider != nullptr;
}

bool PigThiefController::TryGetOutOfBirdsCustomConfirmationContentProvider(
    std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider>& provider) {
    auto data = Data();
    provider = data && data->EventRunStarted && m_services.OutOfBirdsContent
                   ? m_services.OutOfBirdsContent->CreateConfirmationContentProvider()
                   : nullptr;
    return provider != nullptr;
}

std::optional<PigThiefTrigger> PigThiefController::TryGetTriggerLevel(int32_t totalLevelNumber) {
    // The loop's range refers to a member of the temporary configuration, which keeps that whole
    // copy alive until the loop ends. The match can be moved out because the copy is discarded
    // afterwards. If two triggers share a level, the first one wins.
    for (PigThiefTrigger& trigger : Configuration().ThiefData) {
        if (trigger.TriggerLevel == totalLevelNumber) return std::move(trigger);
    }
    return std::nullopt;
}

Rewards::RewardList PigThiefController::GetActiveRewards() {
    // Kept in a local because `active` points into its trigger list.
    PigThiefConfiguration configuration = Configuration();
    if (configuration.ThiefData.empty()) return {};
    auto data = Data();
    // The last trigger is the fallback when there is no data or when the activated trigger is no
    // longer configured.
    const PigThiefTrigger* active = &configuration.ThiefData.back();
    for (const PigThiefTrigger& trigger : configuration.ThiefData) {
        if (data && trigger.TriggerLevel == data->ActivatedTrigger) {
            active = &trigger;
            break;
        }
    }
    std::shared_ptr<Rewards::IRewardFactory> factory =
        m_services.RewardFactories ? m_services.RewardFactories->Get() : nullptr;
    if (!factory) {
        // Logged only if the trigger has rewards to lose. A trigger without any gives an empty
        // list silently.
        if (!active->Rewards.empty()) Engine::Debug::LogError("[PigThiefController] There is no reward factory.");
        return {};
    }
    Rewards::RewardList rewards;
    for (size_t index = 0; index < active->Rewards.size(); ++index) {
        const auto& entry = active->Rewards[index];
        // The index is the zero-based position in the configuration. It can differ from the
        // position in the returned list once an entry has been left out.
        const std::string where = "[PigThiefController] Reward " + std::to_string(index) + " of trigger " +
                                  std::to_string(active->TriggerLevel);
        GameServer::Common::Models::Rewards::RewardType type{};
        int32_t amount = 0;
        std::string error;
        if (!TryReadPigThiefReward(entry, type, amount, error)) {
            Engine::Debug::LogError(where + " is left out: " + error + ".");
            continue;
        }
        const Rewards::RewardData metadata = Rewards::ToRewardData(entry);
        Rewards::RewardPtr reward = factory->CreateReward(type, amount, RewardSource::PigThief, &metadata);
        if (!reward) {
            Engine::Debug::LogError(where + " is left out: the reward factory built no reward.");
            continue;
        }
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

bool PigThiefController::IsCooldownActive() {
    auto data = Data();
    // Strictly before the end, so the cooldown is already over at the exact end time.
    // ResetCooldown relies on this test: the minimum date is not later than any time.
    return data && Now() < data->CooldownEndTime;
}

Runtime::TimeSpan PigThiefController::CooldownTimeLeft() {
    auto data = Data();
    return (data ? data->CooldownEndTime : Runtime::DateTime::MinValue()) - Now();
}

void PigThiefController::ResetCooldown() {
    if (auto data = Data()) data->CooldownEndTime = Runtime::DateTime::MinValue();
}

void PigThiefController::StartWinnerCooldown() {
    // The end is stored as a fixed time, so a later change of the configured length does not
    // affect a cooldown that is already running.
    if (auto data = Data()) data->CooldownEndTime = Now().AddSeconds(Configuration().WinnerCooldownTimeSeconds);
}

void PigThiefController::StartLoserCooldown() {
    if (auto data = Data()) data->CooldownEndTime = Now().AddSeconds(Configuration().LoserCooldownTimeSeconds);
}

PigThiefEventAction PigThiefController::GetLastAction() {
    auto data = Data();
    return data ? data->LastAction : PigThiefEventAction::None;
}

void PigThiefController::SetLastActionShown() {
    if (auto data = Data()) data->LastAction = PigThiefEventAction::None;
}

bool PigThiefController::MovePlayerToLevel(int32_t totalLevelNumber, int32_t lastUnlockedLevelNumber) {
    auto data = Data();
    if (!data || totalLevelNumber != lastUnlockedLevelNumber) return false;
    // Handles each level once, so moving to the same level again does not count a second win.
    if (data->CurrentPlayerLevel >= totalLevelNumber) return false;
    // Recorded before the event and cooldown checks, even if nothing comes of the move. A trigger
    // at level 20 reached during a cooldown is therefore used up: a later move to 20 stops at the
    // check above.
    data->CurrentPlayerLevel = totalLevelNumber;
    if (data->IsEventActive) {
        // One move is one win however many levels it spans. Going from 20 to 23 brings the thief
        // closer by 1.
        WinLevel();
        return false;
    }
    std::optional<PigThiefTrigger> trigger = TryGetTriggerLevel(totalLevelNumber);
    if (!trigger || IsCooldownActive()) return false;
    StartEvent(*trigger, totalLevelNumber);
    return true;
}

// The section must exist. Everything belonging to the previous event is reset here, while the
// instance id keeps counting up so that the analytics can tell events apart.
void PigThiefController::StartEvent(const PigThiefTrigger& trigger, int32_t levelNumber) {
    auto data = Data();
    data->EventInstanceId += 1;
    data->IsEventActive = true;
    data->ActivationTime = Now();
    data->ActivatedTrigger = trigger.TriggerLevel;
    data->CurrentPlayerLevel = levelNumber;
    data->ThiefDistance = trigger.ThiefAppearDistance;
    data->EventRunStarted = false;
    data->EventActionCount = 0;
    data->LastAction = PigThiefEventAction::Start;
    if (m_services.Analytics) {
        m_services.Analytics->LogEventStarted(data->EventInstanceId, Configuration().EventDurationSeconds,
                                              data->ThiefDistance, ThiefEscapeDistance(), levelNumber);
    }
}

// At distance 2 a win leaves 1 and the event goes on; at distance 1 it leaves 0 and the thief is
// caught. A stored distance of 0 or less, as from a trigger with no head start, is caught by the
// first win without being lowered further.
void PigThiefController::WinLevel() {
    auto data = Data();
    if (!data || !data->IsEventActive) return;
    const int32_t distance = data->ThiefDistance;
    data->EventActionCount += 1;
    if (distance <= 0) {
        CompleteEvent();
        return;
    }
    data->ThiefDistance = distance - 1;
    if (data->ThiefDistance == 0) {
        CompleteEvent();
        return;
    }
    data->LastAction = PigThiefEventAction::WinLevel;
    if (m_services.Analytics) {
        m_services.Analytics->LogEventProgress(data->EventInstanceId, -1, data->ThiefDistance, ThiefEscapeDistance(),
                                               data->CurrentPlayerLevel);
    }
}

// With an escape distance of 5, a loss at 3 gives 4 and the event goes on, while a loss at 4 gives
// 5 and the thief escapes. A thief already at 8 stays at 8, because the distance is raised only
// below the limit.
void PigThiefController::LoseLevel() {
    auto data = Data();
    if (!data || !data->IsEventActive) return;
    const int32_t escapeDistance = ThiefEscapeDistance();
    if (data->ThiefDistance < escapeDistance) data->ThiefDistance += 1;
    data->EventActionCount += 1;
    // At or beyond: a thief that appeared beyond the escape distance escapes at the first loss.
    if (data->ThiefDistance >= escapeDistance) {
        ThiefEscape();
        return;
    }
    data->LastAction = PigThiefEventAction::LoseLevel;
    if (m_services.Analytics) {
        m_services.Analytics->LogEventProgress(data->EventInstanceId, 1, data->ThiefDistance, escapeDistance,
                                               data->CurrentPlayerLevel);
    }
}

void PigThiefController::CompleteEvent() {
    StartWinnerCooldown();
    EndEvent(PigThiefEventAction::CompleteEvent);
}

void PigThiefController::ThiefEscape() {
    StartLoserCooldown();
    EndEvent(PigThiefEventAction::ThiefEscape);
}

void PigThiefController::TimeoutEvent() {
    StartLoserCooldown();
    EndEvent(PigThiefEventAction::TimeoutEvent);
}

// Expects existing data. The activated trigger, activation time and distance are left in place:
// GetActiveRewards needs the trigger for the claim, and EventTimeLeft below needs the activation
// time.
void PigThiefController::EndEvent(PigThiefEventAction endAction) {
    auto data = Data();
    data->IsEventActive = false;
    data->LastAction = endAction;
    if (!m_services.Analytics) return;
    // An end caused by a level result also moved the thief. WinLevel and LoseLevel return before
    // their own progress entry in that case, so the step is logged here, ahead of the end entry.
    const int32_t change = GetThiefDistanceChange(endAction);
    if (change != 0) {
        m_services.Analytics->LogEventProgress(data->EventInstanceId, change, data->ThiefDistance,
                                               ThiefEscapeDistance(), data->CurrentPlayerLevel);
    }
    m_services.Analytics->LogEventEnded(data->EventInstanceId, EventTimeLeft(), data->EventActionCount, endAction,
                                        data->CurrentPlayerLevel);
}

// An event is not timed out during a counting run, so its result can still decide the event. The
// check takes effect once the run flag has been cleared. The end time itself already counts as
// expired.
void PigThiefController::UpdateEventTime() {
    auto data = Data();
    if (!data || !data->IsEventActive || data->EventRunStarted) return;
    if (Now() >= EventEndTime()) TimeoutEvent();
}

// Changes the stored flag and the analytics' copy together so that they do not drift apart.
void PigThiefController::ClearEventRun(PigThiefData& data) {
    data.EventRunStarted = false;
    if (m_services.Analytics) m_services.Analytics->SetEventRunActive(false);
}

void PigThiefController::OnSagaLevelCompleted(int32_t, int32_t, bool) {
    // The win counts when the map moves the player to the newly unlocked level.
    if (auto data = Data()) ClearEventRun(*data);
}

void PigThiefController::OnSagaLevelFailed(int32_t, bool isLastUnlockedLevel) {
    // A failed replay of an older level costs nothing and leaves the run flag alone.
    if (!isLastUnlockedLevel) return;
    auto data = Data();
    if (!data) return;
    // Cleared so that EnterSagaMapAsync does not take this run for an unfinished one and count a
    // second loss.
    ClearEventRun(*data);
    LoseLevel();
}

Runtime::Task<void> PigThiefController::OnProgressBarEntry() {
    std::shared_ptr<IPigThiefEventPresenter> presenter = m_services.Presenter;
    if (!presenter) co_return;
    // The distance and level are read before the action is cleared: the screens animate from the
    // position before it.
    switch (GetLastAction()) {
        case PigThiefEventAction::WinLevel:
            co_await presenter->WinLevelAsync(ThiefDistance());
            // Must come before the time check. That check may set TimeoutEvent as the new pending
            // action, and clearing afterwards would erase it before it was shown.
            SetLastActionShown();
            co_await UpdateEventTimeAsync();
            break;
        case PigThiefEventAction::LoseLevel:
            co_await presenter->LoseLevelAsync(ThiefDistance(), ThiefLevelNumber());
            SetLastActionShown();
            co_await UpdateEventTimeAsync();
            break;
        case PigThiefEventAction::ThiefEscape:
            co_await presenter->ThiefEscapeAsync(ThiefDistance(), ThiefLevelNumber());
            SetLastActionShown();
            presenter->CloseEvent();
            break;
        case PigThiefEventAction::CompleteEvent:
            co_await presenter->CompleteEventAsync(ThiefDistance());
            // Cleared before the claim: the handout registers the rewards at its call, so a claim
            // cut short cannot be claimed twice.
            SetLastActionShown();
            co_await ClaimRewardsAsync();
            presenter->CloseEvent();
            break;
        // A start is shown by MovePlayerToLevelAsync and a time-out by UpdateEventTimeAsync, so
        // neither is handled here.
        default:
            break;
    }
}

Runtime::Task<void> PigThiefController::UpdateEventTimeAsync() {
    UpdateEventTime();
    std::shared_ptr<IPigThiefEventPresenter> presenter = m_services.Presenter;
    // Tests the pending action rather than whether the call above ended the event, so a time-out
    // left unshown earlier is shown now. Without a presenter the event still ends and the action
    // stays pending.
    if (!presenter || GetLastAction() != PigThiefEventAction::TimeoutEvent) co_return;
    co_await presenter->TimeoutEventAsync();
    SetLastActionShown();
    presenter->CloseEvent();
}

Runtime::Task<void> PigThiefController::ClaimRewardsAsync() {
    std::shared_ptr<Rewards::IRewardSystem> rewardSystem =
        m_services.RewardSystems ? m_services.RewardSystems->Get() : nullptr;
    // Built from the current configuration at the time of the claim, using the trigger that
    // EndEvent left in the data. This comes before the reward system check so that the error line
    // can give the number of rewards.
    Rewards::RewardList rewards = GetActiveRewards();
    if (!rewardSystem) {
        Engine::Debug::LogError("[PigThiefController] There is no reward system: " + std::to_string(rewards.size()) +
                                " rewards of the caught thief are not handed out.");
        co_return;
    }
    co_await rewardSystem->GiveRewardsAsync(std::move(rewards), RewardSource::PigThief, Rewards::RewardCallbackData{},
                                            -1, nullptr, true);
}

}  // namespace Brask::Tezra::Saga
