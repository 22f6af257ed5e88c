#pragma once
// The black pearls that replace a costume the player already owns: the
// payout of the costume set's score-multiplier step, at least 1.

#include "player/sections/flock/config/CostumeConfiguration.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/ports/costumes/CostumeServices.h"

namespace Code::Helpers {

class BlackPearlReplacementHelper {
public:
    using RewardPtr = Brask::Tezra::Rewards::RewardPtr;
    using RewardSource = Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;
    using CostumeConfiguration = Brask::Tezra::Flock::CostumeConfiguration;

    virtual ~BlackPearlReplacementHelper() = default;

    // The step is the set's multiplier without event bonuses, truncated, less
    // one, kept inside the payout list.
    virtual RewardPtr GetBlackPearlRewardFor(const Brask::Tezra::Costumes::CostumePartId& costumePartId,
                                             Brask::Tezra::Costumes::ICostumeController& costumeController,
                                             Brask::Tezra::Rewards::IRewardFactory& rewardFactory,
                                             const CostumeConfiguration& costumeConfiguration,
                                             RewardSource rewardSource);
    RewardPtr GetBlackPearlRewardDefault(Brask::Tezra::Rewards::IRewardFactory& rewardFactory,
                                         const CostumeConfiguration& costumeConfiguration, RewardSource rewardSource);
    // Built through the factory's full creation, replacements included. An
    // empty payout list logs an error and pays 1.
    virtual RewardPtr CreateRewardFromTweakData(Brask::Tezra::Rewards::IRewardFactory& rewardFactory,
                                                const CostumeConfiguration& costumeConfiguration,
                                                RewardSource rewardSource, int32_t index);
    // {"RewardType": "BlackPearl", "Amount": amount}
    static Brask::Tezra::Rewards::RewardData CreateRewardData(int32_t amount);
};

}  // namespace Code::Helpers
