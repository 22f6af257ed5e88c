#pragma once
// What a bird's chapter, the rest of it or one floor pays, summed per reward id in order of
// first appearance, feathers with their floor's multiplier.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "server/model/events/PowerGrindEventConfiguration.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::PowerGrind {

class IRewardsProvider {
public:
    virtual ~IRewardsProvider() = default;
    // Every floor of `chapter`; empty without a chapter.
    virtual std::vector<GameServer::Common::Models::Rewards::RewardQuantity> GetAllChapterRewards(
        const std::optional<GameServer::Common::Models::Events::BirdChapter>& chapter) = 0;
    // The floors whose key is greater than `floorIndex`; empty without a chapter.
    virtual std::vector<GameServer::Common::Models::Rewards::RewardQuantity> GetRemainingChapterRewards(
        const std::optional<GameServer::Common::Models::Events::BirdChapter>& chapter, int32_t floorIndex) = 0;
    // One floor.
    virtual std::vector<GameServer::Common::Models::Rewards::RewardQuantity> GetAllFloorRewards(
        const GameServer::Common::Models::Events::Floor& floor) = 0;
};

}  // namespace Brask::Tezra::PowerGrind
