#pragma once
// Messages of the gacha screens.

#include <cstdint>

#include "rewards/screens/GachaType.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::Rewards::Screens {

// The player bought premium chests again from the opening screen, `TimesBought` of them.
struct RepeatBuyPremiumGachas {
    int32_t TimesBought = 0;
};

// A chest opens or closes, for the audio handlers.
struct OnGachaOpenAudioEventArgs {
    OnGachaOpenAudioEventArgs(GachaType reward, GameServer::Common::Models::Rewards::RewardSource rewardOrigin,
                              bool isClosing)
        : Reward(reward), RewardOrigin(rewardOrigin), IsClosing(isClosing) {}

    GachaType Reward;
    GameServer::Common::Models::Rewards::RewardSource RewardOrigin;
    bool IsClosing;
};

}  // namespace Brask::Tezra::Rewards::Screens
