/*
 * Turns a duplicate costume into a black pearl reward. Both public entry points merely choose an
 * index, one from the costume set's multiplier and one fixed at 0, and pass it to
 * CreateRewardFromTweakData, which looks up the amount and asks the factory for the reward. That
 * step is virtual, so an override changes both paths.
 */
#include "rewards/helpers/BlackPearlReplacementHelper.h"

#include <algorithm>
#include <cmath>

#include "bootstrap/commons/logging/KXDebug.h"
#include "runtime/Numeric.h"

namespace Code::Helpers {

using namespace Brask::Tezra::Rewards;

RewardPtr BlackPearlReplacementHelper::GetBlackPearlRewardFor(
    const Brask::Tezra::Costumes::CostumePartId& costumePartId,
    Brask::Tezra::Costumes::ICostumeController& costumeController, IRewardFactory& rewardFactory,
    const CostumeConfiguration& costumeConfiguration, RewardSource rewardSource) {
    const float multiplier = costumeController.GetScoreMultiplierForSet(costumePartId.SetId, false);
    return CreateRewardFromTweakData(rewardFactory, costumeConfiguration, rewardSource,
                                     costumeConfiguration.GetDuplicatePayoutIndex(multiplier));
}

// Needs no costume or controller: it pays the first entry of the list.
RewardPtr BlackPearlReplacementHelper::GetBlackPearlRewardDefault(IRewardFactory& rewardFactory,
                                                                  const CostumeConfiguration& costumeConfiguration,
                                                                  RewardSource rewardSource) {
    return CreateRewardFromTweakData(rewardFactory, costumeConfiguration, rewardSource, 0);
}

// With payouts 5, 0, 20, index 0 pays 5, index 1 is raised from 0 to 1, and index 3 is outside the
// list, so it logs an error and pays 1.
RewardPtr BlackPearlReplacementHelper::CreateRewardFromTweakData(IRewardFactory& rewardFactory,
                                                                 const CostumeConfiguration& costumeConfiguration,
                                                                 RewardSource rewardSource, int32_t index) {
    const auto& payouts = costumeConfiguration.BlackPearlsDuplicateCostumePayoutPerTier;
    int32_t amount = 1;
    if (index < 0 || static_cast<size_t>(index) >= payouts.size()) {
        Brask::Tezra::Commons::Logging::KXDebug::LogError(
            "[BlackPearlReplacementHelper] BlackPearlsDuplicateCostumePayoutPerTier has no entry for the costume, "
            "paying 1 black pearl");
    } else {
        amount = std::max(payouts[static_cast<size_t>(index)], 1);
    }
    return rewardFactory.CreateReward(CreateRewardData(amount), rewardSource);
}

// The type is stored by name, whereas the chests' dictionaries store the enum value.
RewardData BlackPearlReplacementHelper::CreateRewardData(int32_t amount) {
    RewardData data;
    data.insert_or_assign(RewardDataKeys::RewardType, Box("BlackPearl"));
    data.insert_or_assign(RewardDataKeys::Amount, Box(amount));
    return data;
}

}  // namespace Code::Helpers
