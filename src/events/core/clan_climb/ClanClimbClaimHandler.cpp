/*
 * Claims milestone and placement rewards in the same four steps: refuse a repeat, mark the claim
 * as in progress, hand out the mapped rewards, then record the claim. The hand-out is awaited, so
 * a second claim can arrive before the first is recorded; the in-progress marks cover that gap and
 * the persistent record covers the time after it.
 */
#include "events/core/clan_climb/ClanClimbClaimHandler.h"

#include <exception>

#include "events/core/clan_climb/ClanClimbPersistentDataController.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Events::ClanClimb {

namespace {

// The clan climb hands its rewards out under this source (the leaderboard art names the clan
// event source instead).
constexpr GameServer::Common::Models::Rewards::RewardSource kClanClimbClaimSource =
    GameServer::Common::Models::Rewards::RewardSource::CheatMenu;

}  // namespace

ClanClimbClaimHandler::ClanClimbClaimHandler(
    std::shared_ptr<Rewards::IRewardSystemProvider> rewardSystemProvider,
    std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper,
    std::shared_ptr<ClanClimbPersistentDataController> persistentDataController)
    : m_rewardSystemProvider(std::move(rewardSystemProvider)),
      m_rewardMapper(std::move(rewardMapper)),
      m_persistentDataController(std::move(persistentDataController)) {
    // The checks read the members because the parameters have been moved from by now.
    if (!m_rewardSystemProvider) throw Runtime::ArgumentNullException("rewardSystemProvider");
    if (!m_rewardMapper) throw Runtime::ArgumentNullException("rewardMapper");
    if (!m_persistentDataController) throw Runtime::ArgumentNullException("persistentDataController");
}

Runtime::Task<bool> ClanClimbClaimHandler::ClaimMilestoneAsync(const std::vector<MilestoneReward>& milestoneRewards,
                                                               int32_t milestoneIndex) {
    // With three milestones, indexes 0 to 2 pass, while -1 and 3 throw. This comes before the
    // claimed check, so a bad index is an error and not a refusal.
    if (milestoneIndex < 0 || static_cast<size_t>(milestoneIndex) >= milestoneRewards.size())
        throw Runtime::ArgumentOutOfRangeException("milestoneIndex");
    if (m_claimingMilestones.contains(milestoneIndex) ||
        m_persistentDataController->HasClaimedMilestone(milestoneIndex))
        co_return false;
    // Copied: the caller's list need not outlive the hand-out.
    const std::vector<RewardQuantityWithReplacement> rewards =
        milestoneRewards[static_cast<size_t>(milestoneIndex)].Rewards
            ? *milestoneRewards[static_cast<size_t>(milestoneIndex)].Rewards
            : std::vector<RewardQuantityWithReplacement>{};
    // Set before the first co_await, so a second tap during the hand-out finds the mark.
    m_claimingMilestones.insert(milestoneIndex);
    // The exception is held back so that the mark is cleared on success and failure alike before
    // it goes on to the caller.
    std::exception_ptr error;
    try {
        co_await ClaimRewardsAsync(rewards);
    } catch (...) {
        error = std::current_exception();
    }
    m_claimingMilestones.erase(milestoneIndex);
    if (error) std::rethrow_exception(error);
    // Nothing is awaited between clearing the mark and this record, so no other claim on the main
    // thread can slip in between.
    m_persistentDataController->AddClaimedMilestone(milestoneIndex);
    co_return true;
}

Runtime::Task<bool> ClanClimbClaimHandler::ClaimPlacementRewardsAsync(const PlacementReward& placementReward) {
    if (m_claimingPlacement || m_persistentDataController->HasClaimedPlacementRewards()) co_return false;
    // Copied for the same reason as a milestone's rewards. A missing list becomes an empty one,
    // and the claim still goes through and is recorded.
    const std::vector<RewardQuantityWithReplacement> rewards =
        placementReward.Rewards ? *placementReward.Rewards : std::vector<RewardQuantityWithReplacement>{};
    m_claimingPlacement = true;
    std::exception_ptr error;
    try {
        co_await ClaimRewardsAsync(rewards);
    } catch (...) {
        error = std::current_exception();
    }
    m_claimingPlacement = false;
    if (error) std::rethrow_exception(error);
    m_persistentDataController->SetHasClaimedPlacementRewards();
    co_return true;
}

// Neither checks nor records a claim, so a direct call hands the rewards out each time. Mapping
// comes first: if it throws, nothing has been handed out.
Runtime::Task<void> ClanClimbClaimHandler::ClaimRewardsAsync(
    const std::vector<RewardQuantityWithReplacement>& listRewards) {
    Rewards::RewardList rewards = GetRewardsForHandout(listRewards);
    co_await m_rewardSystemProvider->Get()->GiveRewardsAsync(std::move(rewards), kClanClimbClaimSource, {}, -1, nullptr,
                                                             true);
}

// Gives one mapped reward for each entry, in the same order. The mapper receives the same source
// as the hand-out, along with the entry's replacement reward.
Rewards::RewardList ClanClimbClaimHandler::GetRewardsForHandout(
    const std::vector<RewardQuantityWithReplacement>& rewards) const {
    Rewards::RewardList mapped;
    mapped.reserve(rewards.size());
    for (const RewardQuantityWithReplacement& reward : rewards)
        mapped.push_back(
            m_rewardMapper->MapWithReplacement(reward.Reward, kClanClimbClaimSource, reward.ReplacementReward));
    return mapped;
}

}  // namespace Brask::Tezra::Events::ClanClimb
