#pragma once
// Stateless helpers that classify rewards and read costume data from them.

#include "rewards/core/IReward.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::Rewards {

class RewardExtensions {
public:
    RewardExtensions() = delete;

    // The chests: PremiumGacha, LegendaryGacha, FreeGacha and BlackBox.
    static bool IsGachaReward(const IReward& reward);
    // The set id at data index 0 and the bird id at index 1;
    // ArgumentOutOfRangeException when the data holds fewer.
    static Brask::Tezra::Costumes::CostumePartId ToCostumePartId(const RewardModels::Reward& reward);
};

class CostumeRewardExtensions {
public:
    CostumeRewardExtensions() = delete;
    // ArgumentException "Argument reward on GetCostumePartId must be of type
    // ICostumeReward" for any other reward.
    static Brask::Tezra::Costumes::CostumePartId GetCostumePartId(const IReward& reward);
};

class CostumeEvolutionRewardExtensions {
public:
    CostumeEvolutionRewardExtensions() = delete;
    // ArgumentException "Must be costume evolution reward but was <type>".
    static GameServer::Common::Models::Costumes::CostumeEvolutionTier GetEvolutionTier(const IReward& reward);
    // "Evolution" parsed as an exact tier name (ArgumentException for another
    // text); without the key, Basic and false.
    static bool TryGetEvolution(const RewardData& data,
                                GameServer::Common::Models::Costumes::CostumeEvolutionTier& tier);
};

class InAppPurchaseRewardChecker {
public:
    InAppPurchaseRewardChecker() = delete;
    // Bundle, FeatureOffer, ClanChest, OfferSet, OfferSetBonus,
    // DailyShopReward and ChainOffer.
    static bool IsInAppPurchaseReward(RewardModels::RewardSource rewardSource);
};

}  // namespace Brask::Tezra::Rewards
