#pragma once
// Messages of the loyalty programme.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Billing {

// The player's loyalty points changed by `PointsDelta`.
struct LoyaltyPointsChangedEventArgs {
    int32_t PointsDelta = 0;
    std::string Source;
};

// A loyalty reward was claimed; tiers count from 0.
struct LoyaltyRewardClaimedEventArgs {
    int32_t RewardTier = 0;
};

// Shows (true) or hides (false) the shop's loyalty progress bar.
struct ShopLoyaltyProgressBarArgs {
    bool ProgressBarState = false;
};

// A sound of the loyalty points popup's level-up: "LevelUp", "PunchLine", "Switch" or "Stop".
struct ShopLoyaltyLevelUpAudioEventArgs {
    std::string EventName;
};

}  // namespace Brask::Tezra::Billing
