/*
 * Drives the event as a small state machine kept in the player's saved data: `IsEventActive` says
 * whether an event is open, `LastEventAction` which step still waits for its screens. Moves on the
 * map and failed levels change that data at once. The presenter plays the matching screens later,
 * and the step is cleared once they have finished. A start is shown from `MovePlayerToLevelAsync`,
 * a win or a loss from `OnProgressBarEntry`, a time-out from `UpdateEventTimeAsync`. `Initialize`
 * must follow construction, or neither level results nor the presenter's callbacks reach the
 * controller.
 */
#include "saga/map_events/treasure_trove/PigsTreasureTroveController.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/system/SystemRandom.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "engine/Debug.h"
#include "player/controller/PlayerDataController.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/core/RewardServiceProviders.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "saga/map_events/SagaEventStatusNotifier.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveAnalytics.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveEventPresenter.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveRewardProvider.h"
#include "saga/map_events/treasure_trove/TreasureTroveRewardBlock.h"

namespace Brask::Tezra::Saga::TreasureTrove {

namespace {

using Action = PigsTreasureTroveEventAction;

constexpr const char* kTreasureTroveControllerLogTag = "[PigsTreasureTrove] ";

// The time `seconds` after `time`, held to the calendar's range.
Runtime::DateTime AddSecondsClamped(Runtime::DateTime time, int32_t seconds) {
    // A sum outside the calendar throws, and the sign of `seconds` tells which end was passed. A
    // huge positive duration thus gives MaxValue, an end that is not reached in practice, instead
    // of an exception in the middle of a state change.
    try {
        return time.AddSeconds(seconds);
    } catch (const Runtime::ArgumentOutOfRangeException&) {
        return seconds < 0 ? Runtime::DateTime::MinValue() : Runtime::DateTime::MaxValue();
    }
}

}  // namespace

PigsTreasureTroveController::PigsTreasureTroveController(
    std::shared_ptr<ConfigurationProvider> configurationProvider, std::shared_ptr<DataProvider> dataProvider,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<Player::ISagaLevelCompletionNotifier> levelCompletionNotifier,
    std::shared_ptr<IPigsTreasureTroveEventPresenter> presenter,
    std::shared_ptr<Rewards::IRewardFactoryProvider> rewardFactoryProvider,
    std::shared_ptr<Rewards::IRewardSystemProvider> rewardSystemProvider,
    std::shared_ptr<OutOfBirdsContentProvider> outOfBirdsContentProvider,
    std::shared_ptr<OutOfBirdsConfirmationContentProvider> outOfBirdsConfirmationProvider,
    std::shared_ptr<PigsTreasureTroveAnalytics> analytics, std::shared_ptr<ISagaEventStatusNotifier> statusNotifier,
    std::shared_ptr<Commons::System::SystemRandom> random)
    : m_configurationProvider(std::move(configurationProvider)),
      m_dataProvider(std::move(dataProvider)),
      m_serverTime(std::move(serverTime)),
      m_levelCompletionNotifier(std::move(levelCompletionNotifier)),
      m_presenter(std::move(presenter)),
      m_rewardFactoryProvider(std::move(rewardFactoryProvider)),
      m_rewardSystemProvider(std::move(rewardSystemProvider)),
      m_outOfBirdsContentProvider(std::move(outOfBirdsContentProvider)),
      m_outOfBirdsConfirmationContentProvider(std::move(outOfBirdsConfirmationProvider)),
      m_analytics(std::move(analytics)),
      m_statusNotifier(std::move(statusNotifier)),
      m_random(random ? std::move(random) : std::make_shared<Commons::System::SystemRandom>()) {
    // The members are tested, not the parameters, which were moved from above. The other services
    // may be null: the notifiers and reward providers are tested where they are used, and a null
    // content provider makes its TryGet method return false.
    if (!m_configurationProvider) throw Runtime::ArgumentNullException("configurationProvider");
    if (!m_dataProvider) throw Runtime::ArgumentNullException("dataProvider");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
    if (!m_presenter) throw Runtime::ArgumentNullException("presenter");
    if (!m_analytics) throw Runtime::ArgumentNullException("analytics");
}

PigsTreasureTroveController::~PigsTreasureTroveController() {
    // The presenter may outlive the controller (the service locator keeps it): its bar must not
    // call back into a controller that is gone.
    if (m_presenter) {
        m_presenter->SetProgressBarEntryCallback({});
        m_presenter->SetEventTimerExpiredCallback({});
    }
}

// The callbacks capture `this`, so the controller must stay at its address after this call.
// Without a level notifier the event still starts and advances through map moves, but a failed
// level is noticed only as an interrupted run at the next map entry.
void PigsTreasureTroveController::Initialize() {
    if (m_levelCompletionNotifier) {
        m_levelFailed = m_levelCompletionNotifier->OnSagaLevelFailed().Subscribe(
            [this](int32_t levelNumber, bool isLastUnlockedLevel) {
                OnSagaLevelFailed(levelNumber, isLastUnlockedLevel);
            });
        m_levelCompleted = m_levelCompletionNotifier->OnSagaLevelCompleted().Subscribe(
            [this](int32_t levelNumber, int32_t timesCompleted, bool nextLevelUnlocked) {
                OnSagaLevelCompleted(levelNumber, timesCompleted, nextLevelUnlocked);
            });
    } else {
        Engine::Debug::LogError(std::string(kTreasureTroveControllerLogTag) +
                                "No level results reach the event: there is no notifier.");
    }
    m_presenter->SetProgressBarEntryCallback([this] { return OnProgressBarEntry(); });
    m_presenter->SetEventTimerExpiredCallback([this] { return UpdateEventTimeAsync(); });
}

// Returns a copy. A method that reads several values takes one copy first, so that all of them
// come from the same configuration.
PigsTreasureTroveConfiguration PigsTreasureTroveController::Configuration() {
    return m_configurationProvider->GetConfiguration();
}

std::shared_ptr<PigsTreasureTroveData> PigsTreasureTroveController::DataOrNull() { return m_dataProvider->Value(); }

// For callers that cannot go on without the section. Those that have a sensible answer without it,
// such as `RemainingPlayers` or `OnSagaLevelCompleted`, use `DataOrNull` instead.
PigsTreasureTroveData& PigsTreasureTroveController::Data() {
    std::shared_ptr<PigsTreasureTroveData> data = DataOrNull();
    if (!data) throw Runtime::InvalidOperationException("The player document holds no pigs' treasure trove data.");
    // The player document owns the section for the player's lifetime.
    return *data;
}

bool PigsTreasureTroveController::IsEnabled() { return Configuration().IsEnabled; }

bool PigsTreasureTroveController::IsEventActive() {
    std::shared_ptr<PigsTreasureTroveData> data = DataOrNull();
    // The second half matters for a time-out, which clears the saved flag at once: the event still
    // counts as active until its ending has been shown and `SetLastActionProcessed` resets the
    // action.
    return data && (data->IsEventActive || data->LastEventAction != Action::None);
}

float PigsTreasureTroveController::SagaEnergyCostMultiplier() {
    return static_cast<float>(Configuration().SagaEnergyMultiplier);
}

Runtime::DateTime PigsTreasureTroveController::EventEndTime() {
    // The end is not saved but worked out from the saved start and the current configuration, so a
    // changed duration also moves the end of a running event. A start at 12:00 with 3600 seconds
    // ends at 13:00.
    return AddSecondsClamped(Data().EventActivationTime, Configuration().EventDurationSeconds);
}

Runtime::TimeSpan PigsTreasureTroveController::EventTimeLeft() { return EventEndTime() - m_serverTime->Now(); }

int32_t PigsTreasureTroveController::LevelsCompleted() { return Data().LevelsCompleted(); }

int32_t PigsTreasureTroveController::NumberOfLevel() { return Configuration().UsableNumberOfLevel(); }

int32_t PigsTreasureTroveController::TotalPlayers() { return Configuration().NumberOfPlayers; }

int32_t PigsTreasureTroveController::RemainingPlayers() {
    std::shared_ptr<PigsTreasureTroveData> data = DataOrNull();
    return data ? data->NumberOfPlayers : 0;
}

PigsTreasureTroveEventAction PigsTreasureTroveController::GetLastAction() {
    // While the event is disabled a pending step is hidden, not erased: it stays in the saved data
    // and is reported again once the event is enabled.
    if (!IsEnabled()) return Action::None;
    std::shared_ptr<PigsTreasureTroveData> data = DataOrNull();
    return data ? data->LastEventAction : Action::None;
}

// The comparison is strict, so the cooldown is over at the very second it ends. The MinValue
// written by `ResetCooldown` can never lie after the current time and so means no cooldown.
bool PigsTreasureTroveController::IsCooldownActive() { return m_serverTime->Now() < Data().CooldownEndTime; }

Runtime::TimeSpan PigsTreasureTroveController::CooldownTimeLeft() {
    return Data().CooldownEndTime - m_serverTime->Now();
}

void PigsTreasureTroveController::StartWinnerCooldown() {
    // Counted from the moment the last win is evaluated, not from the end of the victory screens.
    Data().CooldownEndTime = AddSecondsClamped(m_serverTime->Now(), Configuration().WinnerCooldownTimeSeconds);
}

void PigsTreasureTroveController::StartLoserCooldown() {
    Data().CooldownEndTime = AddSecondsClamped(m_serverTime->Now(), Configuration().LoserCooldownTimeSeconds);
}

void PigsTreasureTroveController::ResetCooldown() { Data().CooldownEndTime = Runtime::DateTime::MinValue(); }

// Call this only after the step's screens have finished, because they need the old competitor
// count that is overwritten here. It leaves `IsEventActive` alone; a won or lost event has that
// flag cleared separately by `OnProgressBarEntry`.
void PigsTreasureTroveController::SetLastActionProcessed() {
    PigsTreasureTroveData& data = Data();
    data.LastEventAction = Action::None;
    m_numberOfPlayersBeforeDrop = data.NumberOfPlayers;
    m_isEventRun = false;
}

Runtime::Task<void> PigsTreasureTroveController::EnterSagaMapAsync(int32_t levelNumber,
                                                                   int32_t lastUnlockedLevelNumber) {
    // The count in memory is zero in a new controller, so it is seeded from the saved one. A win
    // still pending from an earlier session is therefore shown with equal counts before and after,
    // as the earlier count was not saved.
    if (m_numberOfPlayersBeforeDrop == 0) m_numberOfPlayersBeforeDrop = Data().NumberOfPlayers;
    // Settled before the move, so that a run left unfinished is already recorded as a loss when
    // the new position is evaluated.
    HandleInterruptedRun();
    co_await MovePlayerToLevelAsync(levelNumber, lastUnlockedLevelNumber);
}

Runtime::Task<void> PigsTreasureTroveController::MovePlayerToLevelAsync(int32_t totalLevelNumber,
                                                                        int32_t lastUnlockedLevelNumber) {
    MovePlayerToLevel(totalLevelNumber, lastUnlockedLevelNumber);
    // Only a start is shown from here; the other steps wait for their own callbacks. The action
    // stays Started until the presenter calls the matchmaking function, so a start broken off
    // before that is presented again at the next move.
    if (GetLastAction() != Action::Started) co_return;
    const PigsTreasureTroveConfiguration configuration = Configuration();
    std::function<void()> matchmaking = [this] { PerformMatchmaking(); };
    Runtime::Task<void> start =
        m_presenter->StartEventAsync(totalLevelNumber, configuration.UsableNumberOfLevel(), Data().NumberOfPlayers,
                                     EventEndTime(), std::move(matchmaking));
    co_await start;
}

void PigsTreasureTroveController::MovePlayerToLevel(int32_t totalLevelNumber, int32_t lastUnlockedLevelNumber) {
    const PigsTreasureTroveConfiguration configuration = Configuration();
    // Only the newest unlocked level counts, so going back to an old level neither starts an event
    // nor wins a level.
    if (!configuration.IsEnabled || totalLevelNumber != lastUnlockedLevelNumber) return;
    PigsTreasureTroveData& data = Data();
    // Makes repeated calls for the same level harmless. The stored level is never lowered here, so
    // an event lost at level 20 does not start again at 20 even after the cooldown; a higher
    // trigger level is needed.
    if (data.CurrentPlayerLevel >= totalLevelNumber) return;
    // Reaching a higher level during an event is what counts as winning the one before. The
    // cooldown is not looked at on this path, as it only holds back new starts.
    if (data.IsEventActive) {
        EvaluateWin(data, totalLevelNumber);
        return;
    }
    if (!configuration.ShouldStartEventOnLevel(totalLevelNumber) || IsCooldownActive()) return;
    data.IsEventActive = true;
    data.EventInstanceId += 1;
    data.EventActivationTime = m_serverTime->Now();
    // Start level and current level are set to the same value, so the number of levels left,
    // worked out from their difference, begins at the full count.
    data.EventActivationLevel = totalLevelNumber;
    data.CurrentPlayerLevel = totalLevelNumber;
    data.EventRunStarted = false;
    data.NumberOfPlayers = configuration.NumberOfPlayers;
    m_numberOfPlayersBeforeDrop = configuration.NumberOfPlayers;
    // Marks the start as waiting for its screens. The status notifier hears of the event only when
    // `PerformMatchmaking` confirms it.
    data.LastEventAction = Action::Started;
}

// Runs when the presenter calls the function passed to `StartEventAsync`, and turns the prepared
// start into a running event.
void PigsTreasureTroveController::PerformMatchmaking() {
    const PigsTreasureTroveConfiguration configuration = Configuration();
    PigsTreasureTroveData& data = Data();
    data.IsMatchmakingPerformed = true;
    // Restarts the clock set in `MovePlayerToLevel`, so time spent on the start screens before
    // matchmaking does not count against the event's duration.
    data.EventActivationTime = m_serverTime->Now();
    data.NumberOfPlayers = configuration.NumberOfPlayers;
    m_numberOfPlayersBeforeDrop = configuration.NumberOfPlayers;
    const int32_t numberOfLevel = configuration.UsableNumberOfLevel();
    m_analytics->LogEventStarted(data.EventInstanceId, configuration.EventDurationSeconds, numberOfLevel, numberOfLevel,
                                 data.CurrentPlayerLevel);
    // With Started cleared, the next move does not present the start again, and
    // `InitializeSagaMapVisuals` may show the event on the map.
    data.LastEventAction = Action::None;
    NotifyStatusChanged(true);
}

// Counts a win when the movement begins, but never starts an event. `MovePlayerToLevel` makes the
// same level check, so whichever of the two comes first takes the win and the other finds the
// level already stored.
void PigsTreasureTroveController::InitiatePlayerMovementToLevel(int32_t levelNumber, int32_t lastUnlockedLevelNumber) {
    if (!IsEnabled() || !IsEventActive() || levelNumber != lastUnlockedLevelNumber) return;
    PigsTreasureTroveData& data = Data();
    if (data.CurrentPlayerLevel < levelNumber) EvaluateWin(data, levelNumber);
}

void PigsTreasureTroveController::EvaluateWin(PigsTreasureTroveData& data, int32_t levelNumber) {
    const int32_t moveFromLevel = data.CurrentPlayerLevel;
    // Stored before `WinLevel`, whose analytics read the new level. The old one is kept aside
    // because the presenter animates from it.
    data.CurrentPlayerLevel = levelNumber;
    WinLevel(data, Configuration());
    // Called after the draw, so the presenter receives the reduced number of competitors.
    m_presenter->OnStartPlayerMovementToNextLevel(moveFromLevel, levelNumber, data.NumberOfPlayers);
}

void PigsTreasureTroveController::WinLevel(PigsTreasureTroveData& data,
                                           const PigsTreasureTroveConfiguration& configuration) {
    // The saved flag: an ending still to be shown takes no more wins.
    if (!data.IsEventActive) return;
    // Must be taken before the draw overwrites the saved count, since the win screens show the
    // drop from this number to the new one.
    m_numberOfPlayersBeforeDrop = data.NumberOfPlayers;
    // The clamp below needs this count to be at least 1. With 7 levels, 9 completed draw as level
    // 7 and 0 as level 1; the completion test further down uses the unclamped number, so 9 still
    // completes the event.
    const int32_t numberOfLevel = configuration.UsableNumberOfLevel();
    // Levels reached past the event's end (a restored copy, a skipped level) draw as its last level.
    const int32_t drawnLevel = std::clamp(data.LevelsCompleted(), 1, numberOfLevel);
    data.NumberOfPlayers = configuration.GetRemainingPlayerAfterLevelCompleted(drawnLevel, *m_random);
    if (data.LevelsCompleted() >= numberOfLevel) {
        CompleteEvent(data, numberOfLevel);
        return;
    }
    data.LastEventAction = Action::WinLevel;
    LogLevelProgress(data, numberOfLevel);
}

// Records the victory but leaves `IsEventActive` set. `OnProgressBarEntry` clears it after the
// victory screens and then claims the treasure.
void PigsTreasureTroveController::CompleteEvent(PigsTreasureTroveData& data, int32_t numberOfLevel) {
    data.LastEventAction = Action::EventCompleted;
    StartWinnerCooldown();
    LogLevelProgress(data, numberOfLevel);
    LogEventEnded(data, Action::EventCompleted);
}

void PigsTreasureTroveController::LogLevelProgress(PigsTreasureTroveData& data, int32_t numberOfLevel) {
    // The third argument is the number of levels left. With 7 levels, a start at 20 and the player
    // now at 23, it is 7 + 20 - 23 = 4; at 27 it is 0.
    m_analytics->LogEventProgress(data.EventInstanceId, 1,
                                  numberOfLevel + data.EventActivationLevel - data.CurrentPlayerLevel, numberOfLevel,
                                  data.CurrentPlayerLevel);
}

void PigsTreasureTroveController::LogEventEnded(PigsTreasureTroveData& data, PigsTreasureTroveEventAction endAction) {
    // The time left comes from the current clock, so for a time-out it is zero or negative.
    m_analytics->LogEventEnded(data.EventInstanceId, EventTimeLeft(), data.LevelsCompleted(), endAction,
                               data.CurrentPlayerLevel);
}

void PigsTreasureTroveController::EventFailed() {
    PigsTreasureTroveData& data = Data();
    // Without an open event there is nothing to lose, for example after a time-out has already
    // cleared the flag. When the event is lost here, the flag stays set until the failure screens
    // have been shown.
    if (!data.IsEventActive) return;
    data.LastEventAction = Action::EventFailed;
    StartLoserCooldown();
    LogEventEnded(data, Action::EventFailed);
}

// Clears the saved mark and the analytics flag together so that they agree. `m_isEventRun` is left
// as it is, so `IsEventRun` keeps its answer until the next `StartRun` or
// `SetLastActionProcessed`.
void PigsTreasureTroveController::ClearEventRun(PigsTreasureTroveData& data) {
    data.EventRunStarted = false;
    m_analytics->SetEventRunActive(false);
}

// Only closes the run. The win itself is counted when the player moves to the next level on the
// map, which is why the arguments are not needed.
void PigsTreasureTroveController::OnSagaLevelCompleted(int32_t, int32_t, bool) {
    std::shared_ptr<PigsTreasureTroveData> data = DataOrNull();
    if (data) ClearEventRun(*data);
}

void PigsTreasureTroveController::OnSagaLevelFailed(int32_t, bool isLastUnlockedLevel) {
    // Failing a replayed older level does not cost the player the event.
    if (!IsEnabled() || !isLastUnlockedLevel) return;
    // The run is closed before the loss is recorded, so the next map entry does not take it for an
    // interrupted run and settle it a second time.
    ClearEventRun(Data());
    EventFailed();
}

void PigsTreasureTroveController::HandleInterruptedRun() {
    PigsTreasureTroveData& data = Data();
    // A completed level clears this saved mark, as does a failed newest level while the event is
    // enabled. Finding it still set on entering the map means the run ended without such a result,
    // for instance because the game was closed, and that counts as a loss.
    if (!data.EventRunStarted) return;
    ClearEventRun(data);
    EventFailed();
}

void PigsTreasureTroveController::StartRun(int32_t levelNumber, int32_t lastUnlockedLevelNumber) {
    PigsTreasureTroveData& data = Data();
    // The result is kept twice: in memory to answer `IsEventRun`, and in the saved data so that a
    // run cut short can be recognised in a later session. An ordinary level writes false to both
    // and so removes an older mark.
    m_isEventRun = data.IsEventActive && levelNumber == lastUnlockedLevelNumber;
    data.EventRunStarted = m_isEventRun;
    m_analytics->SetEventRunActive(m_isEventRun);
}

void PigsTreasureTroveController::InitializeSagaMapVisuals(Engine::Transform* mapRoot,
                                                           ISagaMapPointProvider* sagaMapPointProvider,
                                                           ISagaMapActionsHandler*) {
    PigsTreasureTroveData& data = Data();
    // The same seeding as in `EnterSagaMapAsync`, so it does not matter which of the two runs
    // first.
    if (m_numberOfPlayersBeforeDrop == 0) m_numberOfPlayersBeforeDrop = data.NumberOfPlayers;
    // While a start is pending the event's visuals stay hidden; its own screens introduce it
    // first.
    const bool showVisuals = IsEventActive() && GetLastAction() != Action::Started;
    m_presenter->InitializeSagaMapVisuals(showVisuals, data.CurrentPlayerLevel, mapRoot, sagaMapPointProvider);
}

std::string PigsTreasureTroveController::GetActiveEventStateAnalytics() {
    PigsTreasureTroveData& data = Data();
    const int32_t numberOfLevel = Configuration().UsableNumberOfLevel();
    // The fields are the event name, the start level, the levels left and the levels in total. A
    // start at 20 with 7 levels and the player at 23 ends in "20:4:7".
    return Runtime::Format("{0}:{1}:{2}:{3}", std::string(PigsTreasureTroveAnalytics::EventName),
                           data.EventActivationLevel,
                           numberOfLevel + data.EventActivationLevel - data.CurrentPlayerLevel, numberOfLevel);
}

std::string PigsTreasureTroveController::GetRelevantEventStateAnalytics() {
    return m_analytics->GetRelevantEventStateAnalytics();
}

bool PigsTreasureTroveController::CanStartEventAtLevel(int32_t totalLevelNumber, int32_t lastUnlockedLevelNumber) {
    const PigsTreasureTroveConfiguration configuration = Configuration();
    // True does not promise a start: `MovePlayerToLevel` also requires the level to lie above the
    // stored player level.
    return configuration.IsEnabled && !IsEventActive() && totalLevelNumber == lastUnlockedLevelNumber &&
           configuration.ShouldStartEventOnLevel(totalLevelNumber);
}

bool PigsTreasureTroveController::LevelRestrictedByEvent(int32_t levelNumber, std::string& restrictionMessage) {
    // The advisor's text is looked up only for a level that is restricted.
    restrictionMessage.clear();
    // With the player at level 23, level 22 is restricted and 23 is open. The activity test comes
    // first because it is false without a saved section, where `Data` would throw.
    if (!IsEventActive() || levelNumber >= Data().CurrentPlayerLevel) return false;
    restrictionMessage = m_presenter->GetAdvisorLocaleForCompletedLevels();
    return true;
}

bool PigsTreasureTroveController::TryGetOverridenLevelNumbers(int32_t totalLevelNumber,
                                                              std::vector<int32_t>& overridenLevelNumbers) {
    overridenLevelNumbers.clear();
    if (!IsEventActive()) return false;
    const PigsTreasureTroveConfiguration configuration = Configuration();
    PigsTreasureTroveData& data = Data();
    // Tests for the event's last level, start + count - 1, written without the subtraction: a
    // start at 20 with 7 levels matches 26, as 20 + 7 = 26 + 1. The 64-bit sums cannot overflow
    // for levels near the int32 limit.
    if (static_cast<int64_t>(data.EventActivationLevel) + configuration.UsableNumberOfLevel() !=
        static_cast<int64_t>(totalLevelNumber) + 1) {
        return false;
    }
    if (const std::vector<int32_t>* overrides = configuration.GetEventLastLevelOverrides(data.EventActivationLevel)) {
        // Copied out, because the pointer need not stay valid once the local configuration is
        // gone. An empty list is treated like a missing one.
        overridenLevelNumbers = *overrides;
    }
    return !overridenLevelNumbers.empty();
}

bool PigsTreasureTroveController::TryGetOutOfBirdsCustomContentProvider(
    std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider>& provider) {
    std::shared_ptr<PigsTreasureTroveData> data = DataOrNull();
    // The output is written in every case, so a caller's old provider is replaced by null when no
    // event run is open. The saved mark is used, not `m_isEventRun`, which can stay set after the
    // run has closed.
    provider = data && data->EventRunStarted ? m_outOfBirdsContentProvider : nullptr;
    return provider != nullptr;
}

bool PigsTreasureTroveController::TryGetOutOfBirdsCustomConfirmationContentProvider(
    std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider>& provider) {
    std::shared_ptr<PigsTreasureTroveData> data = DataOrNull();
    provider = data && data->EventRunStarted ? m_outOfBirdsConfirmationContentProvider : nullptr;
    return provider != nullptr;
}

Runtime::Task<void> PigsTreasureTroveController::OnProgressBarEntry() {
    const Action action = GetLastAction();
    // Read once, before any screen is awaited. Started and EventTimedOut are left out because
    // other methods show them.
    if (action != Action::WinLevel && action != Action::EventFailed && action != Action::EventCompleted) co_return;
    const int32_t totalPlayers = Configuration().NumberOfPlayers;
    PigsTreasureTroveData& data = Data();
    if (action == Action::WinLevel) {
        // The step stays pending while the screens play and is cleared only after the await;
        // clearing it earlier would also set the count before the drop equal to the count after
        // it.
        Runtime::Task<void> shown = m_presenter->WinLevelAsync(data.LevelsCompleted(), m_numberOfPlayersBeforeDrop,
                                                               data.NumberOfPlayers, totalPlayers);
        co_await shown;
        SetLastActionProcessed();
        // The clock is not applied while a win is pending, so an event whose time ran out in the
        // meantime is ended here, right after the win has been shown.
        co_await UpdateEventTimeAsync();
    } else if (action == Action::EventFailed) {
        co_await m_presenter->FailEventAsync();
        SetLastActionProcessed();
        data.IsEventActive = false;
        NotifyStatusChanged(false);
    } else {
        Runtime::Task<void> shown = m_presenter->CompleteEventAsync(data.LevelsCompleted(), m_numberOfPlayersBeforeDrop,
                                                                    data.NumberOfPlayers, totalPlayers);
        co_await shown;
        // The state is cleared before the claim: the reward system takes the treasure in at its call.
        SetLastActionProcessed();
        data.IsEventActive = false;
        NotifyStatusChanged(false);
        co_await ClaimRewardsAsync();
    }
}

void PigsTreasureTroveController::UpdateEventTime() {
    if (!IsEnabled()) return;
    PigsTreasureTroveData& data = Data();
    // Time does not run out in the middle of an event level; the clock is looked at again once the
    // run has been closed.
    if (data.EventRunStarted) return;
    const Action action = GetLastAction();
    // A pending ending is not overtaken: a time-out already applied, a won or a lost event.
    if (!data.IsEventActive || action == Action::WinLevel || action == Action::EventCompleted ||
        action == Action::EventFailed) {
        return;
    }
    if (m_serverTime->Now() < EventEndTime()) return;
    // Unlike a win or a loss, a time-out closes the event before its screens. The action set next
    // keeps `IsEventActive` true until they have been shown.
    data.IsEventActive = false;
    data.LastEventAction = Action::EventTimedOut;
    StartLoserCooldown();
    LogEventEnded(data, Action::EventTimedOut);
}

Runtime::Task<void> PigsTreasureTroveController::UpdateEventTimeAsync() {
    UpdateEventTime();
    // Tests the recorded action, not whether the call above has just ended the event, so a
    // time-out recorded earlier but not yet shown is presented as well.
    if (GetLastAction() != Action::EventTimedOut) co_return;
    co_await m_presenter->TimeoutEventAsync();
    SetLastActionProcessed();
}

// Runs after the event has been closed. The start level and the competitor count it needs are
// still in the saved data, because closing does not touch them; the next start overwrites them.
Runtime::Task<void> PigsTreasureTroveController::ClaimRewardsAsync() {
    const PigsTreasureTroveConfiguration configuration = Configuration();
    PigsTreasureTroveData& data = Data();
    if (!m_rewardFactoryProvider || !m_rewardSystemProvider) {
        Engine::Debug::LogError(std::string(kTreasureTroveControllerLogTag) +
                                "There is no reward service; the treasure is not given.");
        co_return;
    }
    // A trigger level the configuration no longer lists, or an unusable treasure, is logged there.
    Rewards::RewardPtr reward =
        CreateTreasureShare(configuration, data.EventActivationLevel, data.NumberOfPlayers, *m_rewardFactoryProvider);
    if (!reward) co_return;
    std::shared_ptr<Rewards::IRewardSystem> rewardSystem = m_rewardSystemProvider->Get();
    if (!rewardSystem) {
        Engine::Debug::LogError(std::string(kTreasureTroveControllerLogTag) +
                                "There is no reward system; the treasure is not given.");
        co_return;
    }
    Runtime::Task<void> given =
        rewardSystem->GiveRewardsAsync(Rewards::RewardList{reward}, Rewards::RewardModels::RewardSource::TreasureTrove,
                                       Rewards::RewardCallbackData{}, -1, nullptr, true);
    co_await given;
}

// The new state is passed in by the caller: true once matchmaking is done, false after a win or a
// loss has been shown.
void PigsTreasureTroveController::NotifyStatusChanged(bool isActive) {
    if (m_statusNotifier) m_statusNotifier->NotifySagaEventStatusChanged(*this, isActive);
}

}  // namespace Brask::Tezra::Saga::TreasureTrove
