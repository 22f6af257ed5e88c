#pragma once
// Decides what a jackpot egg holds. The daily egg is drawn by weight once per
// server day (every device draws the same egg on the same day of the year)
// unless a dated override runs; named eggs come from the tuning data. Hat
// entries become a hat the player does not own yet, or the tier's gems.
//
// The daily choice lives in the player's reward data and is saved with the
// next save of the player document. Main thread only.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "player/config/TuningRecords.h"
#include "player/sections/rewards/screens/PersistentRewardData.h"
#include "rewards/jackpot/IJackpotEggController.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/flock/CostumePartId.h"

namespace Brask::Tezra::Player {
class IGameDataProvider;
}

namespace Brask::Tezra::Rewards::JackpotEgg {

class JackpotEggController final : public IJackpotEggController {
public:
    using RewardDataProvider = Commons::Persistence::IPersistentDataProvider<Screens::PersistentRewardData>;
    using Interfaces = std::tuple<IJackpotEggController>;
    using Dependencies =
        std::tuple<std::shared_ptr<Player::IPlayerController>, std::shared_ptr<Player::IGameDataProvider>,
                   std::shared_ptr<Costumes::ICostumeController>, std::shared_ptr<RewardDataProvider>,
                   std::shared_ptr<Commons::ServerTime::IServerTime>>;

    JackpotEggController(std::shared_ptr<Player::IPlayerController> playerController,
                         std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
                         std::shared_ptr<Costumes::ICostumeController> costumeController,
                         std::shared_ptr<RewardDataProvider> persistentRewardDataProvider,
                         std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);

    // An id the tuning data does not hold logs an error and gives the daily
    // egg's contents.
    RewardList GetJackpotRewards(const std::string& id, bool swapAllFeathersToRainbow) override;
    // The override's index counts after the regular eggs.
    int32_t GetJackpotEggIndex() override;
    int32_t GetDailyJackpotRewardAmount() override;
    RewardList GetDailyJackpotRewards(bool swapAllFeathersToRainbow) override;
    void RefreshRandomDailyJackpotRewardIndex() override;
    // The sum of the weights is taken in 64 bits; a sum past what the draw
    // can bound logs an error and gives 0.
    int32_t GetRandomJackpotRewardIndex() override;

private:
    // The daily egg's configuration; an empty one (with an error logged)
    // while there are no regular eggs.
    Configuration::JackpotRewardConfiguration DailyConfiguration();
    RewardList GenerateRewards(const Configuration::JackpotRewardConfiguration& configuration, bool swap);
    RewardPtr CreateHatPlayerDoesNotOwnOrHardCurrency(
        std::vector<Brask::Tezra::Costumes::CostumePartId>& alreadyPickedHats, int32_t hatTier,
        RewardModels::RewardSource source);
    int32_t DayOfYearSeed() const;

    std::shared_ptr<Player::IGameDataProvider> m_gameDataProvider;
    std::shared_ptr<Costumes::ICostumeController> m_costumeController;
    std::shared_ptr<RewardDataProvider> m_persistentRewardDataProvider;
    std::shared_ptr<Player::IPlayerController> m_playerController;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
};

}  // namespace Brask::Tezra::Rewards::JackpotEgg
