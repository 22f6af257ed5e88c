#pragma once
// Decides whether a bonus reward is due when the start screen comes up: a percentage chance per
// check with a pity counter that forces the bonus after that many misses, at most TimesPerDay
// bonuses per server day. The counters live in the saved BonusRewardData and are saved with the
// player document; the day resets lazily on the first check of a new day.
//
// One application-lifetime instance. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "rewards/core/IReward.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::Player {
class IGameDataProvider;
class BonusRewardData;
struct BonusRewardConfiguration;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Stagebind {
class IRandom;
}

namespace Brask::Tezra::Saga {

class BonusRewardController {
public:
    // The random source draws the percentage roll; the engine's when null.
    BonusRewardController(std::shared_ptr<Player::IGameDataProvider> gameData,
                          std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Player::BonusRewardData>> data,
                          std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                          std::shared_ptr<Commons::Stagebind::IRandom> random = nullptr);

    // Updates the counters; a yes does not count a bonus as found.
    bool ShouldGiveReward();
    // A reward when ShouldGiveReward says yes.
    std::optional<Rewards::RewardPtr> TryGetReward(Rewards::RewardModels::RewardSource source);
    // Counts one bonus found and builds the configured reward with the global reward factory.
    Rewards::RewardPtr GetReward(Rewards::RewardModels::RewardSource source);
    // Not clamped: below 0 when more bonuses were counted than a day allows.
    int32_t RewardsLeft() const;
    void IncreaseRewardsFoundCount();
    void ResetRewardsFoundCount();
    bool UseWheelOfFortune() const;

    // Whole days from the server clock's default date to now.
    int32_t Today() const;

private:
    Player::BonusRewardConfiguration Configuration() const;
    Player::BonusRewardData& Data() const;

    std::shared_ptr<Player::IGameDataProvider> m_gameData;
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Player::BonusRewardData>> m_data;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Commons::Stagebind::IRandom> m_random;
};

}  // namespace Brask::Tezra::Saga
