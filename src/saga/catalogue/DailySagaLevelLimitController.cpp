/*
 * Limits saga progress to a window of levels that is renewed at a daily reset time. Initialize
 * takes the configuration, progress and highest level, then runs the first reset check; until then
 * no limit applies. The window start, the active flag and the next reset time live in the player's
 * progress, and the window's ends are worked out from them on demand.
 */
#include "saga/catalogue/DailySagaLevelLimitController.h"

#include <algorithm>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "engine/Debug.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Saga {

DailySagaLevelLimitController::DailySagaLevelLimitController(
    std::shared_ptr<SagaMapSource> sagaMap, std::shared_ptr<DailyChallengeSource> dailyChallenge,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_sagaMap(std::move(sagaMap)), m_dailyChallenge(std::move(dailyChallenge)), m_serverTime(std::move(serverTime)) {}

void DailySagaLevelLimitController::Initialize(std::shared_ptr<Player::PlayerProgress> progress, int32_t maxLevel) {
    if (!progress) throw Runtime::ArgumentNullException("progress");
    m_configuration = m_sagaMap ? m_sagaMap->GetConfiguration() : SagaMapConfiguration{};
    m_progress = std::move(progress);
    m_maxLevel = maxLevel;
    // Comes last because the check reads the three values set above.
    CheckDailyReset();
}

bool DailySagaLevelLimitController::LimitActive() const {
    return m_configuration.UseDailyLevelLimit && m_progress && m_progress->DailySagaMapLimitActive;
}

// With a limit of 10 and 100 levels, a start of 40 gives 40 to 49. A start of 97 gives 91 to 100:
// the first level is pulled back so the window keeps its full size at the end of the map.
int32_t DailySagaLevelLimitController::FirstDailyLevel() const {
    const int32_t start = m_progress ? m_progress->DailySagaMapStartLevel : 1;
    return std::min(start, m_maxLevel - m_configuration.DailyLevelLimit + 1);
}

int32_t DailySagaLevelLimitController::LastDailyLevel() const {
    const int32_t start = m_progress ? m_progress->DailySagaMapStartLevel : 1;
    return std::min(start + m_configuration.DailyLevelLimit - 1, m_maxLevel);
}

bool DailySagaLevelLimitController::CanMoveToLevel(int32_t totalLevelNumber) const {
    return !LimitActive() || totalLevelNumber <= LastDailyLevel();
}

// Only ever raises the level; a player already past the window's start stays put.
int32_t DailySagaLevelLimitController::MoveForwardToDailyStart(int32_t currentLevelNumber) const {
    return LimitActive() ? std::max(currentLevelNumber, FirstDailyLevel()) : currentLevelNumber;
}

void DailySagaLevelLimitController::CheckDailyReset() {
    if (!m_configuration.UseDailyLevelLimit || !m_progress || !m_serverTime) return;
    const Runtime::DateTime now = m_serverTime->Now();
    if (now < m_progress->TimeForNextDailySagaReset) return;
    const Runtime::DateTime next = GetNextResetTime(now);
    // Stored even while the limit is off, so a player who reaches the start level in between comes
    // under the limit at the next reset, not at once.
    m_progress->TimeForNextDailySagaReset = next;
    if (!m_progress->DailySagaMapLimitActive &&
        m_progress->LastLevelUnlocked() >= m_configuration.DailyLevelLimitStartLevel) {
        m_progress->DailySagaMapLimitActive = true;
    }
    // Asked again because the flag may have just been set, in which case the first window opens in
    // this same pass.
    if (LimitActive()) {
        m_progress->DailySagaMapStartLevel = m_progress->LastLevelUnlocked();
        Engine::Debug::Log(Runtime::Format("New daily saga levels: {0} - {1}, Next reset: {2}", FirstDailyLevel(),
                                           LastDailyLevel(), next.ToString()));
    }
}

Runtime::DateTime DailySagaLevelLimitController::GetNextResetTime(Runtime::DateTime now) const {
    const Runtime::TimeSpan start = m_dailyChallenge
                                        ? m_dailyChallenge->GetConfiguration().ParsedDailyChallengeStartTime()
                                        : Events::DailyChallengeConfiguration{}.ParsedDailyChallengeStartTime();
    // Shifting back by the start hour makes the date change at that hour. With a 06:00 start,
    // 05:00 on the 10th falls on the 9th and gives 06:00 on the 10th; 07:00 on the 10th gives
    // 06:00 on the 11th.
    const Runtime::DateTime shifted = now.Add(Runtime::TimeSpan::FromHours(start.Hours()).Negate());
    const Runtime::TimeSpan timeOfDay(0, start.Hours(), start.Minutes(), start.Seconds(), start.Milliseconds());
    return shifted.Date().Add(timeOfDay).AddDays(1);
}

}  // namespace Brask::Tezra::Saga
