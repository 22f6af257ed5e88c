#pragma once
// The dealer of the scripted first run. It wraps another dealer: the script's fixed floors are
// dealt as written (one card per reward, tier ascending, the first of the highest tier the lucky
// draw; no pig, no food, no shuffle), and on a pig floor whose wrapped hand has no pig the last
// card gives way to one. The script's rewards ignore live events: building the dealer marks every
// fixed-floor reward description of the configuration that has no "ExcludeEvents" to exclude them
// all (the configuration is changed in place).
//
// Main thread only.

#include <memory>
#include <vector>

#include "tower_of_fortune/model/FloorRewardInfo.h"
#include "tower_of_fortune/model/cards/ICardDealer.h"

namespace Brask::Tezra::RezidEdUrereru {
class JackpotFloorHelper;
class RezidEdUrereruTutorialController;
struct RezidEdUrereruConfiguration;
}  // namespace Brask::Tezra::RezidEdUrereru

namespace Brask::Tezra::RezidEdUrereru::Cards {

class TutorialCardDealer final : public ICardDealer {
public:
    TutorialCardDealer(std::shared_ptr<RezidEdUrereruTutorialController> tutorialController,
                       std::shared_ptr<RezidEdUrereruConfiguration> config,
                       std::shared_ptr<ICardDealer> defaultCardDealer,
                       std::shared_ptr<JackpotFloorHelper> jackpotFloorHelper);

    // A fixed floor without rewards is dealt by the wrapped dealer. The wrapped dealer's errors
    // fail the task.
    Runtime::Task<CardHand> BuildAsync(
        int32_t floorNumber, int32_t jackpotFloorsPassed,
        std::optional<GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry> food,
        std::shared_ptr<Brask::Tezra::Commons::System::IRandom> random) override;
    // The wrapped dealer's.
    Rewards::RewardPtr CreateReplacementRewardForOwnedCostume(Rewards::RewardPtr ownedCostume) override;

private:
    std::shared_ptr<RezidEdUrereruTutorialController> m_tutorialController;
    std::shared_ptr<RezidEdUrereruConfiguration> m_config;
    std::shared_ptr<ICardDealer> m_defaultCardDealer;
    std::vector<FloorRewardInfo> m_floorRewards;
};

}  // namespace Brask::Tezra::RezidEdUrereru::Cards
