#pragma once
// A floor's multiplier applied to feather rewards: the single-precision product, rounded to the
// nearest integer with ties to even. Every other kind, and a reward the mapper does not know,
// passes unchanged.

#include <memory>

#include "server/model/events/PowerGrindEventConfiguration.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}

namespace Brask::Tezra::PowerGrind {

class PowerGrindRewardMultiplier {
public:
    // ArgumentNullException without a mapper.
    explicit PowerGrindRewardMultiplier(std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper);
    virtual ~PowerGrindRewardMultiplier() = default;

    // As with the floor's rewards; a floor without rewards changes nothing.
    GameServer::Common::Models::Rewards::RewardQuantity Multiply(
        const GameServer::Common::Models::Rewards::RewardQuantity& reward,
        const GameServer::Common::Models::Events::Floor& floor) const;
    GameServer::Common::Models::Rewards::RewardQuantity Multiply(
        const GameServer::Common::Models::Rewards::RewardQuantity& reward,
        const GameServer::Common::Models::Events::FloorRewards& floorRewards) const;
    // Whether the mapper makes a feather reward of `reward`.
    bool IsFeatherReward(const GameServer::Common::Models::Rewards::RewardQuantity& reward) const;
    // `multiplier` × `quantity` in single precision, rounded half to even.
    static int32_t MultipliedQuantity(float multiplier, int32_t quantity);

private:
    std::shared_ptr<Rewards::Mapping::RewardMapper> m_rewardMapper;
};

}  // namespace Brask::Tezra::PowerGrind
