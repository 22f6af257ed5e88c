/*
 * Keeps the time of the last failure in one PlayerPrefs string and derives from it the elapsed
 * time, the time left and whether a level may start. All of these read it through
 * LastFailedTimestamp, which may rewrite the string, so even a query can write.
 */
#include "saga/screens/WaitOnFailHelper.h"

#include <string>

#include "backend/session/PellickServerTime.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "engine/PlayerPrefs.h"
#include "player/config/TweakDataConfiguration.h"

namespace Brask::Tezra::Saga {

Runtime::DateTime WaitOnFailHelper::LastFailedTimestamp(const Commons::ServerTime::IServerTime& serverTime) {
    const std::string stored = Engine::PlayerPrefs::GetString(kLastFailedTimestampKey);
    const Runtime::DateTime stamp = Commons::Vantor::PellickServerTime::SafeParse(stored);
    const Runtime::DateTime now = serverTime.Now();
    if (stamp > now) {
        // Stored as now, so the wait counts from the first time the stamp was seen.
        Engine::PlayerPrefs::SetString(kLastFailedTimestampKey, serverTime.NowAsString());
        // Parsed back from the stored text, so this call returns the same value that later calls
        // will read.
        return Commons::Vantor::PellickServerTime::SafeParse(Engine::PlayerPrefs::GetString(kLastFailedTimestampKey));
    }
    return stamp;
}

Runtime::TimeSpan WaitOnFailHelper::TimeSinceLastFailed(const Commons::ServerTime::IServerTime& serverTime) {
    const Runtime::DateTime stamp = LastFailedTimestamp(serverTime);
    return serverTime.Now() - stamp;
}

// Not clamped: with a wait of 60 seconds and 75 elapsed, the result is minus 15 seconds.
Runtime::TimeSpan WaitOnFailHelper::TimeRemaining(const Configuration::TweakDataConfiguration& tweakData,
                                                  const Commons::ServerTime::IServerTime& serverTime) {
    return Runtime::TimeSpan::FromSeconds(tweakData.WaitOnFailSeconds) - TimeSinceLastFailed(serverTime);
}

void WaitOnFailHelper::SetLastFailedTimestampAsNow(const Commons::ServerTime::IServerTime& serverTime) {
    Engine::PlayerPrefs::SetString(kLastFailedTimestampKey, serverTime.NowAsString());
}

void WaitOnFailHelper::ResetLastFailedTimestamp() { Engine::PlayerPrefs::DeleteKey(kLastFailedTimestampKey); }

bool WaitOnFailHelper::ShouldBeAllowedToStartLevel(const Configuration::TweakDataConfiguration& tweakData,
                                                   const Commons::ServerTime::IServerTime& serverTime,
                                                   int32_t totalLevelNumber) {
    // Returns before the stamp is read. With a start level of 10, level 9 is free and level 10
    // waits.
    if (!tweakData.UseWaitOnFail || totalLevelNumber < tweakData.WaitOnFailStartAtLevel) return true;
    // Strictly greater, so at exactly 60 of 60 seconds the level is still locked.
    return TimeSinceLastFailed(serverTime) > Runtime::TimeSpan::FromSeconds(tweakData.WaitOnFailSeconds);
}

}  // namespace Brask::Tezra::Saga
