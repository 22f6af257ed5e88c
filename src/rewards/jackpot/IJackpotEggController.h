#pragma once
// What a jackpot egg holds: a named egg, or the daily egg chosen by weight or
// by a dated override.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <utility>

#include "rewards/core/IReward.h"

namespace Brask::Tezra::Rewards::JackpotEgg {

class IJackpotEggController {
public:
    virtual ~IJackpotEggController() = default;

    // The named egg's contents, or the daily egg's when `id` is empty.
    virtual RewardList GetJackpotRewards(const std::string& id, bool swapAllFeathersToRainbow) = 0;
    // The daily egg's index, for analytics.
    virtual int32_t GetJackpotEggIndex() = 0;
    // The number of reward entries of the daily egg.
    virtual int32_t GetDailyJackpotRewardAmount() = 0;
    virtual RewardList GetDailyJackpotRewards(bool swapAllFeathersToRainbow) = 0;
    // Re-draws the daily egg when the day changed and selects the current
    // override.
    virtual void RefreshRandomDailyJackpotRewardIndex() = 0;
    // A weighted draw among the regular eggs.
    virtual int32_t GetRandomJackpotRewardIndex() = 0;
};

// Sent on the event bus by the egg's handout when it plays an animation
// ("Open" when the egg opens); the audio handlers play its sounds.
struct JackPotEggAudioEventArgs {
    explicit JackPotEggAudioEventArgs(std::string animationName) : AnimationName(std::move(animationName)) {}
    std::string AnimationName;
};

}  // namespace Brask::Tezra::Rewards::JackpotEgg
