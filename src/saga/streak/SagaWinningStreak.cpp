/*
 * Computes the saga winning streak, moves it through the stages of a run and turns it into a list
 * of boosters. The controller works with two numbers: the streak in the player's progress and a
 * cached copy taken at run start, which keeps the old value while a shot has already stored 0. Run
 * notifications must arrive in the order start, shot, then completion or failure, and each
 * rechecks the current run before it changes anything. The booster provider asks the controller
 * for the streak, so reading boosters follows the same choice between cached and stored value.
 */
#include "saga/streak/SagaWinningStreak.h"

#include <algorithm>
#include <string>
#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/ports/run/RunServices.h"
#include "game/level/LevelDefinitions.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/setup/CurrentRunServices.h"
#include "player/controller/PlayerStateViews.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Saga::Streak {

namespace {

// What the streak asks of the run in progress; every answer is read at call time.
struct CurrentRunFacts {
    bool IsSagaRun = false;
    Run::RunState State = Run::RunState::Loading;
    // Empty when the run has no level.
    std::string LevelId;
    // A run still building its first room has none current yet: it counts as room 0.
    int32_t RoomIndex = 0;
};

// Without a provider or a run the defaults come back: not a saga run, state Loading, no level. The
// callers' checks then fail without a null test of their own.
CurrentRunFacts ReadCurrentRun(Run::ICurrentRunProvider* provider) {
    CurrentRunFacts facts;
    Run::IRun* run = provider != nullptr ? provider->GetCurrentRun() : nullptr;
    if (run == nullptr) return facts;
    facts.IsSagaRun = Run::IsSagaRunType(run->RunType());
    facts.State = run->RunState();
    const auto& info = run->StartRunInfo();
    if (info && info->LevelDefinition) facts.LevelId = info->LevelDefinition->ID;
    if (Run::IRoom* room = run->CurrentRoom()) facts.RoomIndex = room->RoomIndex();
    return facts;
}

// The unlock level itself counts: with FeatureUnlockAtLevel 10, a player whose last unlocked level
// is 10 has the feature.
bool IsUnlocked(const SagaWinningStreakConfiguration& configuration, Player::IPlayerSagaWinningStreak& player) {
    return configuration.IsEnabled && player.GetLastLevelUnlocked() >= configuration.FeatureUnlockAtLevel;
}

// A saga run of a level the player never completed.
bool IsFirstTimeSagaRun(const CurrentRunFacts& run, Player::IPlayerSagaWinningStreak& player) {
    return run.IsSagaRun && !run.LevelId.empty() && !player.HasCompletedLevel(run.LevelId);
}

}  // namespace

// ---- SagaWinningStreakAnalytics ----

SagaWinningStreakAnalytics::SagaWinningStreakAnalytics(
    std::shared_ptr<Analytics::IAnalyticsLogger> logger,
    std::shared_ptr<Analytics::IPlayerStateAnalytics> playerAnalytics,
    std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics)
    : m_logger(std::move(logger)),
      m_playerAnalytics(std::move(playerAnalytics)),
      m_sessionAnalytics(std::move(sessionAnalytics)) {}

void SagaWinningStreakAnalytics::OnFeatureUnlockedEventArgs() {
    if (!m_logger) return;
    Analytics::AnalyticsFields fields;
    if (m_sessionAnalytics) m_sessionAnalytics->SetSessionData(fields);
    if (m_playerAnalytics) m_playerAnalytics->SetPlayerState(fields);
    fields.Set("details", "Saga_Streak");
    fields.Set("context", "Saga");
    m_logger->LogEvent(EventName, fields);
}

// ---- SagaWinningStreakController ----

SagaWinningStreakController::SagaWinningStreakController(
    std::shared_ptr<Player::IPlayerSagaWinningStreak> playerStreak,
    std::shared_ptr<SagaWinningStreakConfigurationProvider> configurationProvider,
    std::shared_ptr<Run::ICurrentRunProvider> currentRunProvider,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime, std::shared_ptr<SagaWinningStreakAnalytics> analytics,
    std::shared_ptr<SagaWinningStreakDataProvider> persistentDataProvider)
    : m_playerStreak(std::move(playerStreak)),
      m_configurationProvider(std::move(configurationProvider)),
      m_currentRunProvider(std::move(currentRunProvider)),
      m_serverTime(std::move(serverTime)),
      m_analytics(std::move(analytics)),
      m_persistentDataProvider(std::move(persistentDataProvider)) {
    // The members are tested because the parameters are already empty after the moves above.
    if (!m_playerStreak) throw Runtime::ArgumentNullException("playerStreak");
    if (!m_configurationProvider) throw Runtime::ArgumentNullException("configurationProvider");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
}

// The optional is filled once and not replaced afterwards, so the returned reference stays valid
// as long as the controller lives.
const SagaWinningStreakConfiguration& SagaWinningStreakController::Configuration() {
    if (!m_configuration) m_configuration = m_configurationProvider->GetConfiguration();
    return *m_configuration;
}

bool SagaWinningStreakController::IsEnabled() { return Configuration().IsEnabled; }

bool SagaWinningStreakController::HasUnlockedFeature() { return IsUnlocked(Configuration(), *m_playerStreak); }

// This getter can write: an expired timer sets both the stored and the cached streak to 0 before
// the answer is chosen. In a running or failing saga run that was not given up, the cached value
// is the answer. Example: a run starts at 3 and the first shot stores 0; this still returns 3
// while ActualStreak returns 0, and after a give-up it returns 0.
int32_t SagaWinningStreakController::CurrentStreak() {
    if (Configuration().TimerEnabled && TimerHasExpired()) {
        m_playerStreak->SetSagaWinningStreak(0);
        m_cachedStreak = 0;
    }
    const CurrentRunFacts run = ReadCurrentRun(m_currentRunProvider.get());
    const bool runGoesOn = run.State == Run::RunState::Running || run.State == Run::RunState::Failing;
    if (run.IsSagaRun && runGoesOn && !HasFailedCurrentRun()) return CachedStreak();
    return ActualStreak();
}

int32_t SagaWinningStreakController::ActualStreak() { return m_playerStreak->SagaWinningStreak(); }

// An empty cache differs from a cached 0: empty falls back to the stored streak, while 0 is
// returned as it is.
int32_t SagaWinningStreakController::CachedStreak() {
    return m_cachedStreak ? *m_cachedStreak : m_playerStreak->SagaWinningStreak();
}

bool SagaWinningStreakController::IsMaxStreak() { return CurrentStreak() == Configuration().MaxStreak; }

// Meaningful until the cache is refreshed. A win from 3 stores 4 and leaves the cache at 3, giving
// 1; a first shot at 3 gives -3; a win at the maximum gives 0.
int32_t SagaWinningStreakController::StreakChangeDelta() { return ActualStreak() - CachedStreak(); }

Runtime::DateTime SagaWinningStreakController::TimeForNextReset() {
    return ActualStreak() != 0 ? m_playerStreak->TimeForNextSagaWinningStreakReset() : m_serverTime->Now();
}

// A stored streak of 0 has nothing to expire, so after the first shot this stays false even when
// the reset time passes. NotifyRunCompleted therefore compares the time itself. The reset moment
// still counts as in time, since the comparison is strict.
bool SagaWinningStreakController::TimerHasExpired() {
    if (ActualStreak() == 0) return false;
    return m_serverTime->Now() > m_playerStreak->TimeForNextSagaWinningStreakReset();
}

// Asking has a side effect: outside a saga run the flag is cleared, so an old give-up does not
// carry over into later answers.
bool SagaWinningStreakController::HasFailedCurrentRun() {
    if (ReadCurrentRun(m_currentRunProvider.get()).IsSagaRun) return m_hasFailedCurrentRun;
    m_hasFailedCurrentRun = false;
    return false;
}

bool SagaWinningStreakController::CanUpdateWinningStreak() {
    return HasUnlockedFeature() && IsFirstTimeSagaRun(ReadCurrentRun(m_currentRunProvider.get()), *m_playerStreak);
}

// Must come before the first shot is notified. Once the shot has stored 0, caching here would keep
// 0 and a win would yield 1 instead of the old streak plus one.
void SagaWinningStreakController::NotifyRunStarted() {
    if (!CanUpdateWinningStreak()) return;
    m_hasFailedCurrentRun = false;
    m_cachedStreak = ActualStreak();
}

// Later shots of the same run just store 0 again; the cache is left alone, so a win can still
// restore the streak.
void SagaWinningStreakController::NotifyShootableFired() {
    if (CanUpdateWinningStreak()) m_playerStreak->SetSagaWinningStreak(0);
}

// Must run before the player's progress counts the level as completed, because
// CanUpdateWinningStreak would then be false and the win would not raise the streak.
void SagaWinningStreakController::NotifyRunCompleted() {
    if (!CanUpdateWinningStreak()) return;
    const SagaWinningStreakConfiguration& configuration = Configuration();
    const Runtime::DateTime now = m_serverTime->Now();
    // The stored time counts whatever the stored streak: the first shot has stored 0 already.
    const bool timerRanOut = configuration.TimerEnabled && now > m_playerStreak->TimeForNextSagaWinningStreakReset();
    if (timerRanOut) {
        m_cachedStreak = 0;
    } else {
        m_playerStreak->SetSagaWinningStreak(CachedStreak());
    }
    // The sum is made in 64 bits so that it cannot overflow before the cap. With MaxStreak 5, a
    // cached 4 stores 5 and a cached 5 gives 6, capped to 5. After a timeout the cache is 0, so
    // this win stores 1.
    const int64_t raised = static_cast<int64_t>(CachedStreak()) + 1;
    m_playerStreak->SetSagaWinningStreak(
        static_cast<int32_t>(std::min<int64_t>(raised, static_cast<int64_t>(configuration.MaxStreak))));
    // Reaching 1 starts the time window; wins that store more leave the deadline alone. With 60
    // minutes, a first win at 12:00 sets 13:00, and a second at 12:50 keeps 13:00.
    if (configuration.TimerEnabled && ActualStreak() == 1) {
        m_playerStreak->SetTimeForNextSagaWinningStreakReset(
            now.AddMinutes(static_cast<double>(configuration.BoosterDurationInMinutes)));
    }
    TrySendFeatureUnlockedAnalyticsEvent();
}

void SagaWinningStreakController::NotifyRunFailed() {
    if (CanUpdateWinningStreak()) m_hasFailedCurrentRun = true;
}

// Makes StreakChangeDelta 0 again, by taking the stored streak as the new base.
void SagaWinningStreakController::CacheStreak() { m_cachedStreak = ActualStreak(); }

void SagaWinningStreakController::TrySendFeatureUnlockedAnalyticsEvent() {
    std::shared_ptr<SagaWinningStreakPersistentData> data =
        m_persistentDataProvider ? m_persistentDataProvider->Value() : nullptr;
    // Without persistent data nothing is sent, as there would be no place to remember it. The flag
    // makes repeated calls harmless, so this can be called on each win and whenever a device
    // presenter is built.
    if (!data || data->HasSentSagaWinningStreakUnlockedAnalyticsEvent || !HasUnlockedFeature()) return;
    if (m_analytics) m_analytics->OnFeatureUnlockedEventArgs();
    data->HasSentSagaWinningStreakUnlockedAnalyticsEvent = true;
}

// ---- BoosterProvider ----

BoosterProvider::BoosterProvider(std::shared_ptr<SagaWinningStreakConfigurationProvider> configurationProvider,
                                 std::shared_ptr<ISagaWinningStreakController> streakController,
                                 std::shared_ptr<Run::ICurrentRunProvider> currentRunProvider,
                                 std::shared_ptr<Player::IPlayerSagaWinningStreak> playerStreak)
    : m_configurationProvider(std::move(configurationProvider)),
      m_streakController(std::move(streakController)),
      m_currentRunProvider(std::move(currentRunProvider)),
      m_playerStreak(std::move(playerStreak)) {
    if (!m_configurationProvider) throw Runtime::ArgumentNullException("configurationProvider");
    if (!m_streakController) throw Runtime::ArgumentNullException("streakController");
    if (!m_playerStreak) throw Runtime::ArgumentNullException("playerStreak");
}

const SagaWinningStreakConfiguration& BoosterProvider::Configuration() {
    if (!m_configuration) m_configuration = m_configurationProvider->GetConfiguration();
    return *m_configuration;
}

bool BoosterProvider::IsAvailable(Booster requestedBooster) {
    const std::vector<Booster> available = GetAvailableBoosters();
    return std::find(available.begin(), available.end(), requestedBooster) != available.end();
}

bool BoosterProvider::HasAccessToFeature() { return IsUnlocked(Configuration(), *m_playerStreak); }

// Uses CurrentStreak, not the stored streak: the first shot stores 0 while the player is still in
// room 0, and the boosters must not vanish then. With a streak of 2 and a list of five, the first
// two entries are returned.
std::vector<Booster> BoosterProvider::GetAvailableBoosters() {
    if (!HasAccessToFeature()) return {};
    const CurrentRunFacts run = ReadCurrentRun(m_currentRunProvider.get());
    if (!IsFirstTimeSagaRun(run, *m_playerStreak) || run.RoomIndex != 0) return {};
    const std::vector<Booster>& boosters = Configuration().Boosters;
    // A streak above the list's length (MaxStreak set too high) grants the whole list.
    const int32_t streak = m_streakController->CurrentStreak();
    // A zero or negative streak is caught before the cast, which would turn a negative number into
    // a huge size and grant the whole list.
    const size_t count = streak > 0 ? std::min(static_cast<size_t>(streak), boosters.size()) : 0;
    return std::vector<Booster>(boosters.begin(), boosters.begin() + static_cast<std::ptrdiff_t>(count));
}

std::vector<Booster> BoosterProvider::GetAllBoosters() { return Configuration().Boosters; }

}  // namespace Brask::Tezra::Saga::Streak
