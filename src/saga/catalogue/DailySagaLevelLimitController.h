#pragma once
// The daily window of playable saga levels. Once the player's last unlocked level reaches the
// configured start level, each day (at the daily challenge's start time of day, server time) opens
// a window of DailyLevelLimit levels from the last unlocked level; levels past it stay locked
// until the next reset. The state lives in the player's progress section, which its owner saves.
//
// Built and initialised by the world map each time the map is built. Main thread only.

#include <cstdint>
#include <memory>

#include "player/sections/saga/config/SagaMapConfiguration.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Player {
class PlayerProgress;
}
namespace Brask::Tezra::Events {
class DailyChallengeConfiguration;
}
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}

namespace Brask::Tezra::Saga {

class DailySagaLevelLimitController {
public:
    using SagaMapSource = Commons::Configuration::IConfigurationDataProvider<SagaMapConfiguration>;
    using DailyChallengeSource =
        Commons::Configuration::IConfigurationDataProvider<Events::DailyChallengeConfiguration>;

    DailySagaLevelLimitController(std::shared_ptr<SagaMapSource> sagaMap,
                                  std::shared_ptr<DailyChallengeSource> dailyChallenge,
                                  std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);

    // Takes the current configuration, the progress and the catalogue's level count, then checks for
    // a reset. ArgumentNullException for a null progress.
    void Initialize(std::shared_ptr<Player::PlayerProgress> progress, int32_t maxLevel);

    bool LimitActive() const;
    // Both are read from the stored start level whether or not the limit is active.
    int32_t FirstDailyLevel() const;
    int32_t LastDailyLevel() const;
    bool CanMoveToLevel(int32_t totalLevelNumber) const;
    int32_t MoveForwardToDailyStart(int32_t currentLevelNumber) const;
    // Opens the day's window once the stored reset time has passed.
    void CheckDailyReset();
    // The next daily-challenge start after now; only the whole hours of the start time shift now.
    Runtime::DateTime GetNextResetTime(Runtime::DateTime now) const;

private:
    std::shared_ptr<SagaMapSource> m_sagaMap;
    std::shared_ptr<DailyChallengeSource> m_dailyChallenge;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    SagaMapConfiguration m_configuration;
    std::shared_ptr<Player::PlayerProgress> m_progress;
    int32_t m_maxLevel = 0;
};

}  // namespace Brask::Tezra::Saga
