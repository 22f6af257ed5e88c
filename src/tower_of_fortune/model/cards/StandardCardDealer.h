#pragma once
// The dealer of a regular tower. A floor listed among the jackpot floors deals that floor's
// rewards, one card per reward; any other floor deals reward cards sized by the price of the
// floors below (one of them the lucky draw), possibly a pig-detector card in place of a reward,
// the day's food on one reward card, and a pig on every floor above the grace floors. The hand is
// shuffled last. Draws from the run's source, in this order: the kinds' shuffle, the lucky draw,
// the rewards' own draws, the food's card, the hand's shuffle.
//
// Main thread only.

#include <memory>
#include <vector>

#include "tower_of_fortune/model/FloorRewardInfo.h"
#include "tower_of_fortune/model/cards/ICardDealer.h"

namespace Brask::Tezra::Player {
class IGameCardAvailabilityEvaluator;
}
namespace Brask::Tezra::RezidEdUrereru::PigDetector {
class IPigDetectorRewardReplacer;
}

namespace Brask::Tezra::RezidEdUrereru {

class CostumeRewardReplacementProvider;
class ITowerCostumeEventHats;
class ITowerRewardFactory;
struct RezidEdUrereruConfiguration;

class StandardCardDealer final : public Cards::ICardDealer {
public:
    StandardCardDealer(std::shared_ptr<const RezidEdUrereruConfiguration> config,
                       std::shared_ptr<Player::IGameCardAvailabilityEvaluator> playerCards,
                       std::shared_ptr<ITowerCostumeEventHats> costumeController,
                       std::vector<FloorRewardInfo> jackpotFloorRewards,
                       std::shared_ptr<PigDetector::IPigDetectorRewardReplacer> pigDetectorRewardReplacer,
                       std::shared_ptr<ITowerRewardFactory> towerRewardFactory,
                       std::shared_ptr<CostumeRewardReplacementProvider> costumeReplacement);

    // An already completed task. A price index below the list (many grace floors) takes the first
    // price; food with no reward card to carry it is left out; an event hat the running event
    // has no drop for on this floor is dealt without drop info. The reward factory's errors
    // fail the task.
    Runtime::Task<Cards::CardHand> BuildAsync(
        int32_t floorNumber, int32_t jackpotFloorsPassed,
        std::optional<GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry> food,
        std::shared_ptr<Brask::Tezra::Commons::System::IRandom> random) override;
    // A duplicate-costume reward while a tower costume event still hands out duplicates of the
    // part; black pearls by the set's tier otherwise.
    Rewards::RewardPtr CreateReplacementRewardForOwnedCostume(Rewards::RewardPtr ownedCostume) override;

    // The average price of one card of the floors below `floorNumber` (integer arithmetic).
    int32_t AverageFloorCost(int32_t floorNumber, int32_t jackpotFloorsPassed) const;

private:
    Cards::CardList BuildJackpotHand(const FloorRewardInfo& floor) const;
    Cards::CardList BuildRegularHand(
        int32_t floorNumber, int32_t jackpotFloorsPassed,
        const std::optional<GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry>& food,
        Brask::Tezra::Commons::System::IRandom& random) const;

    std::shared_ptr<const RezidEdUrereruConfiguration> m_config;
    std::shared_ptr<Player::IGameCardAvailabilityEvaluator> m_playerCards;
    std::shared_ptr<ITowerCostumeEventHats> m_costumeController;
    std::vector<FloorRewardInfo> m_jackpotFloorRewards;
    std::shared_ptr<PigDetector::IPigDetectorRewardReplacer> m_pigDetectorRewardReplacer;
    std::shared_ptr<ITowerRewardFactory> m_towerRewardFactory;
    std::shared_ptr<CostumeRewardReplacementProvider> m_costumeReplacement;
};

}  // namespace Brask::Tezra::RezidEdUrereru
