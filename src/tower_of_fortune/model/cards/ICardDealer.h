#pragma once
// What deals a floor's hand to the game model: the standard, tutorial and data-driven dealers.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "rewards/core/IReward.h"
#include "runtime/tasks/Fwd.h"
#include "server/model/hatchlings/HatchlingState.h"
#include "tower_of_fortune/model/cards/CardHand.h"

namespace Brask::Tezra::Commons::System {
class IRandom;
}

namespace Brask::Tezra::RezidEdUrereru::Cards {

class ICardDealer {
public:
    virtual ~ICardDealer() = default;
    // The hand of one floor: `floorNumber` counted from 1 (from 0 for the data-driven dealer);
    // `jackpotFloorsPassed` regular jackpot floors lie below it; one card hands out `food` when
    // given. Every random decision of the deal is drawn from `random`, the run's seeded source.
    virtual Runtime::Task<CardHand> BuildAsync(
        int32_t floorNumber, int32_t jackpotFloorsPassed,
        std::optional<GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry> food,
        std::shared_ptr<Commons::System::IRandom> random) = 0;
    // What the player gets instead of a costume they own or already won on this run.
    virtual Rewards::RewardPtr CreateReplacementRewardForOwnedCostume(Rewards::RewardPtr ownedCostume) = 0;
};

}  // namespace Brask::Tezra::RezidEdUrereru::Cards
