#pragma once
// The card dealer of a data-driven tower: each floor's hand comes from the tower that applies
// now (ITowerConfigProvider), built by a CardHandBuilder in a fixed order of steps, each awaited
// before the next:
//   1 gems, 2 black pearls, 3 jackpot eggs, 4 event currency, 5 spells (only with the card
//   "MagicDuck"), 6 feathers, 7 food, 8 the pig, 9 jackpot cards, 10 costumes, 11 copies of the
//   dealt reward cards up to CardCount, 12 the hatchling food entry put on one card.
// Floors are counted from 0 here. The dealer keeps nothing between builds; errors of the
// provider and of the reward factory fail the build, and no partial hand is returned.
//
// Main thread only.

#include <memory>

#include "tower_of_fortune/model/cards/ICardDealer.h"

namespace Brask::Tezra::Pet {
class IFoodController;
}
namespace Brask::Tezra::Player {
class IGameCardAvailabilityEvaluator;
}
namespace Brask::Tezra::RezidEdUrereru {
class CostumeRewardReplacementProvider;
class ITowerRewardFactory;
}
namespace Brask::Tezra::RezidEdUrereru::Configuration {
class IRezidEdUrereruConfigurationProvider;
}
namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer::Configuration {
class ITowerConfigProvider;
}

namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer {

class CapacityResourceChecker;

class DataDrivenCardDealer final : public ICardDealer {
public:
    DataDrivenCardDealer(
        std::shared_ptr<Configuration::ITowerConfigProvider> towerConfigProvider,
        std::shared_ptr<RezidEdUrereru::Configuration::IRezidEdUrereruConfigurationProvider> configurationProvider,
        std::shared_ptr<Player::IGameCardAvailabilityEvaluator> cardAvailability,
        std::shared_ptr<ITowerRewardFactory> rewardFactory,
        std::shared_ptr<CostumeRewardReplacementProvider> costumeReplacement,
        std::shared_ptr<CapacityResourceChecker> capacityResourceChecker,
        std::shared_ptr<Pet::IFoodController> foodProvider);

    // ArgumentException "Floor number must positive" (parameter "floorNumber") for a floor below
    // 0, raised through the task; a floor the tower lacks fails with InvalidOperationException
    // "Sequence contains no matching element". `jackpotFloorsPassed` is not used.
    Runtime::Task<CardHand> BuildAsync(
        int32_t floorNumber, int32_t jackpotFloorsPassed,
        std::optional<GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry> food,
        std::shared_ptr<Brask::Tezra::Commons::System::IRandom> random) override;
    // The costume replacement provider's black pearls for an owned costume; ArgumentException
    // "Reward must be a costume to be replaced" for a reward that is not a costume.
    Rewards::RewardPtr CreateReplacementRewardForOwnedCostume(Rewards::RewardPtr ownedCostume) override;

private:
    std::shared_ptr<Configuration::ITowerConfigProvider> m_towerConfigProvider;
    std::shared_ptr<RezidEdUrereru::Configuration::IRezidEdUrereruConfigurationProvider> m_configurationProvider;
    std::shared_ptr<Player::IGameCardAvailabilityEvaluator> m_cardAvailability;
    std::shared_ptr<ITowerRewardFactory> m_rewardFactory;
    std::shared_ptr<CostumeRewardReplacementProvider> m_costumeReplacement;
    std::shared_ptr<CapacityResourceChecker> m_capacityResourceChecker;
    std::shared_ptr<Pet::IFoodController> m_foodProvider;
};

}  // namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer
