/*
 * Scales feather rewards by their floor's multiplier. Multiply asks IsFeatherReward what the
 * mapper makes of a reward, returns other kinds unchanged and sends feathers through
 * MultipliedQuantity. The kind is determined anew on each call, and no result is stored.
 */
#include "events/tower_climb/progression/PowerGrindRewardMultiplier.h"

#include <cmath>
#include <limits>
#include <utility>

#include "rewards/classes/RewardClasses.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/Exception.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::PowerGrind {

PowerGrindRewardMultiplier::PowerGrindRewardMultiplier(std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper)
    : m_rewardMapper(std::move(rewardMapper)) {
    if (!m_rewardMapper) throw Runtime::ArgumentNullException("rewardMapper");
}

GameServer::Common::Models::Rewards::RewardQuantity PowerGrindRewardMultiplier::Multiply(
    const GameServer::Common::Models::Rewards::RewardQuantity& reward,
    const GameServer::Common::Models::Events::Floor& floor) const {
    if (!floor.Rewards) return reward;
    return Multiply(reward, *floor.Rewards);
}

GameServer::Common::Models::Rewards::RewardQuantity PowerGrindRewardMultiplier::Multiply(
    const GameServer::Common::Models::Rewards::RewardQuantity& reward,
    const GameServer::Common::Models::Events::FloorRewards& floorRewards) const {
    if (!IsFeatherReward(reward)) return reward;
    return {reward.Id, MultipliedQuantity(floorRewards.Multiplier, reward.Quantity)};
}

bool PowerGrindRewardMultiplier::IsFeatherReward(
    const GameServer::Common::Models::Rewards::RewardQuantity& reward) const {
    Rewards::RewardPtr mapped;
    try {
        // The mapped object serves only to tell the kind and is dropped afterwards.
        mapped = m_rewardMapper->Map(reward, GameServer::Common::Models::Rewards::RewardSource::PowerGrind);
    } catch (const Runtime::Exception&) {
        // An id no handler knows, or an amount the mapper refuses, is not a feather reward.
        return false;
    }
    // A dynamic_cast of a null pointer gives null, so an empty mapping also answers false.
    return dynamic_cast<const Rewards::Classes::FeatherReward*>(mapped.get()) != nullptr;
}

int32_t PowerGrindRewardMultiplier::MultipliedQuantity(float multiplier, int32_t quantity) {
    // Float holds every integer exactly only up to 16777216, so 16777217 becomes 16777216 even
    // with multiplier 1. For the rounding below, 1.5 × 5 = 7.5 gives 8 and 0.5 × 5 = 2.5 gives 2.
    const float product = multiplier * static_cast<float>(quantity);
    // Ties go to the even integer under the default rounding mode.
    const double rounded = std::nearbyint(static_cast<double>(product));
    // A product past the quantity's range saturates; a multiplier that is not a number pays nothing.
    if (std::isnan(rounded)) return 0;
    // The limits are checked before the cast because converting an out-of-range double to int32_t
    // is undefined; infinities end up at the limits too.
    if (rounded < static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (rounded > static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}

}  // namespace Brask::Tezra::PowerGrind
