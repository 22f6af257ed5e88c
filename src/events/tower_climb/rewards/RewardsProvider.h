#pragma once
// The chapter and floor sums of the tower-climb event (see IRewardsProvider.h).
//
// Main thread only.

#include <memory>
#include <vector>

#include "events/tower_climb/rewards/IRewardsProvider.h"
#include "rewards/core/IReward.h"

namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}

namespace Brask::Tezra::PowerGrind {

class IPowerGrindProgressionController;
class PowerGrindRewardMultiplier;

class RewardsProvider final : public IRewardsProvider {
public:
    // ArgumentNullException without a multiplier.
    explicit RewardsProvider(std::shared_ptr<PowerGrindRewardMultiplier> rewardMultiplier);

    std::vector<GameServer::Common::Models::Rewards::RewardQuantity> GetAllChapterRewards(
        const std::optional<GameServer::Common::Models::Events::BirdChapter>& chapter) override;
    std::vector<GameServer::Common::Models::Rewards::RewardQuantity> GetRemainingChapterRewards(
        const std::optional<GameServer::Common::Models::Events::BirdChapter>& chapter, int32_t floorIndex) override;
    std::vector<GameServer::Common::Models::Rewards::RewardQuantity> GetAllFloorRewards(
        const GameServer::Common::Models::Events::Floor& floor) override;

private:
    std::shared_ptr<PowerGrindRewardMultiplier> m_rewardMultiplier;
};

// The reward objects each floor of the selected chapter shows, one list per floor in the floor
// map's order (index i is floor i + 1), each list in the floor's order, nothing merged.
class PowerGrindFloorRewardsProvider {
public:
    // ArgumentNullException for a missing service.
    PowerGrindFloorRewardsProvider(std::shared_ptr<IPowerGrindProgressionController> progressionController,
                                   std::shared_ptr<PowerGrindRewardMultiplier> rewardMultiplier,
                                   std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper);

    // With `multiplyCompletedOnly` the floors already won come first, multiplied, then the others
    // as configured; otherwise every floor multiplied. Empty without a chapter or floors.
    std::vector<Rewards::RewardList> GetAllRewards(bool multiplyCompletedOnly);
    std::vector<Rewards::RewardList> GetAllRewardsAndMultiplyCompleted() { return GetAllRewards(true); }
    std::vector<Rewards::RewardList> GetAllRewardsAndMultiplyAll() { return GetAllRewards(false); }

private:
    std::shared_ptr<IPowerGrindProgressionController> m_progressionController;
    std::shared_ptr<PowerGrindRewardMultiplier> m_rewardMultiplier;
    std::shared_ptr<Rewards::Mapping::RewardMapper> m_rewardMapper;
};

}  // namespace Brask::Tezra::PowerGrind
