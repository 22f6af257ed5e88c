#pragma once
// The reward sounds of a handout. Owned by the audio subsystem, which hears it
// and takes the declaration over.

#include <memory>

#include "rewards/core/IReward.h"

namespace Brask::Tezra::Audio {

struct PopupRewardAudioEventArgs {
    bool IsPremium = false;
    Rewards::RewardPtr Reward;
    float Delay = 0.0f;
};

// The daily gift opens ("Interface/Gifts/Daily/Open").
struct OpenGiftAnimAudioEventArgs {};

// A reward card turns over after the delay (seconds).
struct TokenCardFlipEventArgs {
    float AnimationDelay = 0.0f;
};

}  // namespace Brask::Tezra::Audio
