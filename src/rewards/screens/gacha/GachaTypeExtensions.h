#pragma once
// The reward source of a chest's cards by its kind. It differs from the reward model's
// RewardUtility::RewardSourceByGachaType (which the shop uses) for Custom (FeatherBonus here),
// CostumeChest (CostumeChest here) and Empty.

#include "rewards/screens/GachaType.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::Gachas {

using Rewards::Screens::GachaType;

class GachaTypeExtensions {
public:
    GachaTypeExtensions() = delete;
    // Free FreeGacha, Premium PremiumGacha, Epic EpicGacha, Custom FeatherBonus, CostumeChest
    // CostumeChest, BlackBox BlackBox; Empty and every number without a member Empty.
    static GameServer::Common::Models::Rewards::RewardSource ToRewardSource(GachaType gachaType);
};

}  // namespace Brask::Tezra::Gachas
