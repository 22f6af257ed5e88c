/*
 * Applies the tier rules as static functions that keep no state, so the caller passes in the
 * controller, the rewards and what the player owns. NamedCard feeds the obtainable test, whose
 * result ClaimButtonState takes as a flag rather than working out itself. Claim does not repeat
 * that test or swap owned costumes: it hands out exactly the list it is given.
 */
#include "store/shop/LoyaltyTierRows.h"

#include <algorithm>
#include <utility>

#include "ui/ports/costumes/CostumePartId.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardRecords.h"
#include "store/billing/LoyaltyProgramController.h"

namespace Brask::Tezra::LoyaltyProgram::UI {

namespace {

using RewardType = Rewards::RewardModels::RewardType;

// The bird or spell a reward names; empty for a reward naming none.
std::string NamedCard(const Rewards::IReward& reward) {
    // A costume is judged by its bird alone and does not fall through to the identifier below. An
    // empty answer makes the reward pass the obtainable test.
    if (reward.RewardType() == RewardType::Costume) {
        if (const auto* costume = dynamic_cast<const Rewards::ICostumeReward*>(&reward))
            return costume->CostumePartId().BirdId;
        return {};
    }
    if (const auto* identified = dynamic_cast<const Rewards::IRewardWithIdentifier*>(&reward))
        return identified->Identifier();
    return {};
}

}  // namespace

int32_t LoyaltyTierRows::ChooseLayout(const std::vector<int32_t>& positionCounts, int32_t rewardCount,
                                      int32_t previous) {
    int32_t chosen = previous;
    // There is no early exit, so the last fitting entry wins, not the largest: counts {1, 2, 4}
    // with 3 rewards give index 1, while {3, 1} with 3 rewards also give 1.
    for (size_t i = 0; i < positionCounts.size(); ++i)
        if (positionCounts[i] <= rewardCount) chosen = static_cast<int32_t>(i);
    return chosen;
}

Rewards::RewardList LoyaltyTierRows::ReplaceOwnedCostumes(Rewards::RewardList rewards,
                                                          const LoyaltyRewardOwnership& ownership) {
    if (!ownership.OwnsCostume) return rewards;
    for (auto& reward : rewards) {
        if (!reward || reward->RewardType() != RewardType::Costume) continue;
        const auto* costume = dynamic_cast<const Rewards::ICostumeReward*>(reward.get());
        if (!costume || !ownership.OwnsCostume(costume->CostumePartId())) continue;
        // An owned costume without a replacement stays in the list, so the number of rewards, and
        // with it the chosen layout, does not change.
        if (auto replacement = costume->ReplacementReward()) reward = std::move(replacement);
    }
    return rewards;
}

Rewards::RewardContainerType LoyaltyTierRows::ContainerType(const Rewards::IReward& reward) {
    switch (reward.RewardType()) {
        case RewardType::Costume:
            return Rewards::RewardContainerType::WithArtAndVeryLowHeaderNumber;
        case RewardType::Feathers:
        case RewardType::RainbowFeathers:
            return Rewards::RewardContainerType::WithArtAndSideNumber;
        default:
            return Rewards::RewardContainerType::WithArtAndSideNumberFurtherAway;
    }
}

Engine::Vector3 LoyaltyTierRows::EmblemOffset(int32_t tierIndex) {
    // Adding 6 before the second modulo keeps negative indices in 0..5: -1 becomes 5 (no offset),
    // 8 becomes 2 (offset).
    const int32_t inRow = ((tierIndex % 6) + 6) % 6;
    return inRow <= 2 ? Engine::Vector3{-30.0f, 0.0f, 0.0f} : Engine::Vector3{0.0f, 0.0f, 0.0f};
}

bool LoyaltyTierRows::IsRewardsObtainable(const Rewards::RewardList& rewards, const LoyaltyRewardOwnership& ownership) {
    for (const auto& reward : rewards) {
        if (!reward) continue;
        const std::string card = NamedCard(*reward);
        if (card.empty()) continue;
        // Either source is enough; with HasCard unset the unlocked spells alone decide.
        if (ownership.HasCard && ownership.HasCard(card)) continue;
        if (std::find(ownership.UnlockedSpells.begin(), ownership.UnlockedSpells.end(), card) !=
            ownership.UnlockedSpells.end())
            continue;
        return false;
    }
    return true;
}

LoyaltyTierRowState LoyaltyTierRows::ClaimButtonState(const LoyaltyProgramController& controller, int32_t tierIndex,
                                                      bool obtainable) {
    const bool claimed = controller.IsClaimed(tierIndex);
    const bool available = controller.RewardAvailable(tierIndex);
    // A reached, unclaimed tier whose rewards are not obtainable gets three false flags, so the
    // row shows none of the three.
    return {claimed, !claimed && !available, available && obtainable};
}

Runtime::Task<bool> LoyaltyTierRows::Claim(LoyaltyProgramController& controller, int32_t tierIndex,
                                           Rewards::RewardList rewards, Rewards::IRewardSystem& rewardSystem) {
    if (!controller.RewardAvailable(tierIndex)) co_return false;
    controller.ClaimReward(tierIndex);
    // The claim is read back before the handout because ClaimReward reports nothing here; handing
    // out first would grant rewards for a claim that was not recorded.
    if (!controller.IsClaimed(tierIndex)) co_return false;
    Runtime::Task<void> handout =
        rewardSystem.GiveRewardsAsync(std::move(rewards), Rewards::RewardModels::RewardSource::LoyaltyProgram,
                                      Rewards::RewardCallbackData{}, HandoutRenderQueue, nullptr, true);
    co_await handout;
    co_return true;
}

}  // namespace Brask::Tezra::LoyaltyProgram::UI
