#include "rewards/core/RewardExtensions.h"

#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Rewards {

using RewardModels::RewardSource;
using RewardModels::RewardType;
using Tier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;

bool RewardExtensions::IsGachaReward(const IReward& reward) {
    switch (reward.RewardType()) {
        case RewardType::PremiumGacha:
        case RewardType::LegendaryGacha:
        case RewardType::FreeGacha:
        case RewardType::BlackBox:
            return true;
        default:
            return false;
    }
}

Brask::Tezra::Costumes::CostumePartId RewardExtensions::ToCostumePartId(const RewardModels::Reward& reward) {
    if (reward.RewardData.size() < 2) throw Runtime::ArgumentOutOfRangeException("index");
    return Brask::Tezra::Costumes::CostumePartId(reward.RewardData[0], reward.RewardData[1]);
}

Brask::Tezra::Costumes::CostumePartId CostumeRewardExtensions::GetCostumePartId(const IReward& reward) {
    const auto* costume = dynamic_cast<const ICostumeReward*>(&reward);
    if (!costume)
        throw Runtime::ArgumentException("Argument reward on GetCostumePartId must be of type ICostumeReward");
    return costume->CostumePartId();
}

Tier CostumeEvolutionRewardExtensions::GetEvolutionTier(const IReward& reward) {
    const auto* evolution = dynamic_cast<const ICostumeEvolutionReward*>(&reward);
    if (!evolution)
        throw Runtime::ArgumentException("Must be costume evolution reward but was " +
                                         Runtime::EnumToString(reward.RewardType()));
    return evolution->TargetEvolutionTier();
}

bool CostumeEvolutionRewardExtensions::TryGetEvolution(const RewardData& data, Tier& tier) {
    const auto found = data.find("Evolution");
    if (found == data.end()) {
        tier = Tier::Basic;
        return false;
    }
    const std::string text = ValueText(found->second);
    for (Tier candidate : Runtime::EnumValues<Tier>()) {
        if (Runtime::EnumToString(candidate) == text) {
            tier = candidate;
            return true;
        }
    }
    throw Runtime::ArgumentException("Requested value '" + text + "' was not found.");
}

bool InAppPurchaseRewardChecker::IsInAppPurchaseReward(RewardSource rewardSource) {
    switch (rewardSource) {
        case RewardSource::Bundle:
        case RewardSource::FeatureOffer:
        case RewardSource::ClanChest:
        case RewardSource::OfferSet:
        case RewardSource::OfferSetBonus:
        case RewardSource::DailyShopReward:
        case RewardSource::ChainOffer:
            return true;
        default:
            return false;
    }
}

}  // namespace Brask::Tezra::Rewards
