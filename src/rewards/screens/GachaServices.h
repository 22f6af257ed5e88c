#pragma once
// What the reward model and the features around it use of the gacha chests: the controller that
// draws chest cards (Gachas::GachaController implements it), the black box's availability and the
// feather-bonus decision.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rewards/core/IReward.h"
#include "rewards/screens/GachaType.h"

namespace Brask::Tezra::Cards {
class Card;
}
namespace Brask::Tezra::Costumes {
struct CostumePartId;
}

namespace Brask::Tezra::Rewards::Screens {

// One face-down card of a chest: its tier and its reward.
using GachaCard = std::pair<int32_t, RewardPtr>;

class IGachaController {
public:
    virtual ~IGachaController() = default;
    // One card drawn from the loot table of the gacha type.
    virtual GachaCard GenerateNewGachaRewardWithTier(GachaType gachaType, RewardModels::RewardSource source) = 0;
    // The cards of a feather-bonus chest for that bird card, one per
    // configured feather-bonus card.
    virtual std::vector<GachaCard> GenerateFeatherBonusGachaRewards(const std::string& cardIdentifier,
                                                                    RewardModels::RewardSource source) = 0;
    // Whether the hat part can drop from some chest's loot table (and its set is not sold in
    // the hat shop).
    virtual bool IsCostumeIdAvailableInAnyGacha(const Costumes::CostumePartId& partId) = 0;
};

// Whether the black box can be opened now (the hat shop's black-pearl chest badge reads it).
class IBlackBoxAvailabilityProvider {
public:
    virtual ~IBlackBoxAvailabilityProvider() = default;
    virtual bool BlackBoxAvailable() const = 0;
};

class IFeatherBonusController {
public:
    virtual ~IFeatherBonusController() = default;
    // Whether a bird card's level change earns a feather-bonus chest.
    virtual bool CanGiveFeatherBonusForCard(const Cards::Card& card) = 0;
};

}  // namespace Brask::Tezra::Rewards::Screens
