#pragma once
// The record of one pick, built by the game model at the pick and handed to the screen, and the
// record of the reward such a pick handed out.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "rewards/core/IReward.h"
#include "runtime/Enum.h"
#include "tower_of_fortune/model/cards/Card.h"

namespace Brask::Tezra::RezidEdUrereru {

// How a reward went into the loot pile.
enum class IntegrationResult : int32_t {
    // Merged into a like reward already in the pile.
    IncreasedAmountInExistingReward = 0,
    AddedAsNewReward = 1,
};
TEZRA_ENUM(IntegrationResult, IncreasedAmountInExistingReward, AddedAsNewReward)

struct CardSelectRewardInfo {
    // The card held a costume the player owns or already won on this run.
    bool GotDuplicateReward = false;
    // The reward on the card.
    Rewards::RewardPtr OriginalReward;
    // What went into the loot pile: the card's reward or its duplicate's replacement.
    Rewards::RewardPtr RewardToBeHandedOut;
    RezidEdUrereru::IntegrationResult IntegrationResult = RezidEdUrereru::IntegrationResult::AddedAsNewReward;
};

struct CardSelectionContext {
    // Set when the picked card was a reward card.
    std::optional<CardSelectRewardInfo> RewardInfo;
    // The run state's hand itself, not a copy: rearranging it rearranges the run's hand.
    std::shared_ptr<Cards::CardList> CardContentListAtTimeOfSelect;
    // The card the player ends up with, after every rearrangement.
    Cards::CardPtr SelectedCard;
    int32_t FloorNumber = 0;
    // The position the player touched.
    int32_t SelectedCardIndex = 0;
    // A live event lets the player pick again on this floor instead of moving on.
    bool IsRepick = false;
};

}  // namespace Brask::Tezra::RezidEdUrereru
