/*
 * Converts the event id to text once, at construction, so later queries return the stored string
 * beside a fixed source value.
 */
#include "costumes/costume_chest/reveal/CostumeChestRewardSource.h"

#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::CostumeChest {

CostumeChestRewardSource::CostumeChestRewardSource(const Runtime::Guid& eventId) : m_details(eventId.ToString()) {}

Rewards::RewardModels::RewardSource CostumeChestRewardSource::Source() const {
    return Rewards::RewardModels::RewardSource::CostumeChest;
}

}  // namespace Brask::Tezra::CostumeChest
