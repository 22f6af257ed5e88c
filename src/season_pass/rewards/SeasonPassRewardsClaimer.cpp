/*
 * Claims season-pass rewards on the server and hands rewards to the reward system, which shows and
 * gives them. For tiers, the claimed ids go through GetAllRewardsToClaimAsync, which picks the
 * matching resources of both tracks, maps them to rewards and announces them before the handout.
 * Quest rewards arrive ready made, are merged, handed out one by one and announced afterwards.
 * Initialize must come before any handout, whereas the two server claims and the building of a
 * reward list work without it.
 */
#include "season_pass/rewards/SeasonPassRewardsClaimer.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "rewards/conversion/RewardConversion.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/ports/season_pass/SeasonPassRewardFactories.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/ports/season_pass/IPlayerSeasonPassClient.h"

namespace Brask::Tezra::SeasonPass::Rewards {

namespace TezraRewards = ::Brask::Tezra::Rewards;
using RewardSource = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;

SeasonPassRewardsClaimer::SeasonPassRewardsClaimer(
    std::shared_ptr<TezraRewards::IRewardMerger> rewardMerger,
    std::shared_ptr<TezraRewards::Mapping::RewardMapper> rewardMapper,
    std::shared_ptr<ApiGateway::IPlayerSeasonPassClient> seasonPassClient)
    : m_rewardMerger(std::move(rewardMerger)),
      m_rewardMapper(std::move(rewardMapper)),
      m_seasonPassClient(std::move(seasonPassClient)) {}

// The reward system is supplied here and not through the constructor. A later call replaces it,
// and a null one makes RewardSystem throw again.
void SeasonPassRewardsClaimer::Initialize(std::shared_ptr<TezraRewards::IRewardSystem> rewardSystem) {
    m_rewardSystem = std::move(rewardSystem);
}

TezraRewards::IRewardSystem& SeasonPassRewardsClaimer::RewardSystem() const {
    if (!m_rewardSystem)
        throw Runtime::InvalidOperationException(
            "SeasonPassRewardsClaimer has no IRewardSystem: Initialize was not called (is the season pass disabled?)");
    return *m_rewardSystem;
}

// This performs the claim on the server and is not a mere read. The ids it yields have the form
// that ShowHandoutAsync takes as claimedRewardIds.
Runtime::Task<std::vector<Runtime::Guid>> SeasonPassRewardsClaimer::GetClaimedRewardsAsync(Runtime::Guid seasonId) {
    return m_seasonPassClient->ClaimTierResourcesAsync(seasonId, Runtime::CancellationToken::None());
}

Runtime::Task<void> SeasonPassRewardsClaimer::ClaimEndChestAsync(Runtime::Guid seasonId) {
    return m_seasonPassClient->ClaimSeasonEndChestsAsync(seasonId, Runtime::CancellationToken::None());
}

Runtime::Task<void> SeasonPassRewardsClaimer::ShowHandoutAsync(int32_t tier,
                                                               std::vector<Blueprints::SeasonPassTierBlueprint> tiers,
                                                               bool isPremium,
                                                               std::vector<Runtime::Guid> claimedRewardIds) {
    // The empty set at the end means that no reward type is left out. Callers that want to leave
    // some out build the list themselves and pass it to the other overload.
    EndChest::RewardHandout rewards =
        co_await GetAllRewardsToClaimAsync(tier, std::move(tiers), isPremium, std::move(claimedRewardIds), {});
    co_await ShowHandoutAsync(std::move(rewards));
}

Runtime::Task<void> SeasonPassRewardsClaimer::ShowHandoutAsync(EndChest::RewardHandout rewards) {
    TezraRewards::IRewardSystem& system = RewardSystem();
    co_await system.GiveRewardsAsync(std::move(rewards), TezraRewards::RewardCallbackData{}, -1);
}

Runtime::Task<EndChest::RewardHandout> SeasonPassRewardsClaimer::GetAllRewardsToClaimAsync(
    int32_t tier, std::vector<Blueprints::SeasonPassTierBlueprint> tiers, bool isPremium,
    std::vector<Runtime::Guid> claimedRewardIds, std::set<RewardType> skipped) {
    // Shared with GetRewardsToClaim, which reads it for both tracks. This coroutine has no
    // co_await between here and the last read, so it does not suspend while the ids are in use;
    // adding one could let another call replace them.
    m_rewardsToClaim = std::move(claimedRewardIds);
    // The tracks are read by position, so the order must follow the tier number: the lowest tier
    // has to be at index 0, whatever order the caller passed.
    std::stable_sort(tiers.begin(), tiers.end(),
                     [](const auto& left, const auto& right) { return left.TierNumber < right.TierNumber; });
    // Guards the indexing in GetRewardsToClaim. With 30 tiers, 30 is accepted and 31 throws; 0 or
    // less passes and gives an empty list, as the loop there never runs.
    if (tier > static_cast<int32_t>(tiers.size()))
        throw Runtime::ArgumentOutOfRangeException("tier", "The tier is above the number of tiers of the season.");

    Track freeTrack;
    Track premiumTrack;
    // The tracks hold pointers into tiers, so the vector must not be sorted, resized or moved from
    // this point on.
    for (const auto& blueprint : tiers) {
        freeTrack.emplace_back(&blueprint.FreeResource, &blueprint.FreeReplacementResource);
        premiumTrack.emplace_back(&blueprint.PremiumResource, &blueprint.PremiumReplacementResource);
    }
    // A null pointer stands for "skip nothing" and spares GetRewardsToClaim the lookup.
    const std::set<RewardType>* skip = skipped.empty() ? nullptr : &skipped;
    EndChest::RewardHandout rewards = GetRewardsToClaim(tier, freeTrack, false, skip);
    if (isPremium) {
        // The premium rewards are appended, so the free rewards of all tiers come before the first
        // premium one.
        EndChest::RewardHandout premium = GetRewardsToClaim(tier, premiumTrack, true, skip);
        for (auto& entry : premium) rewards.push_back(std::move(entry));
    }
    co_return rewards;
}

EndChest::RewardHandout SeasonPassRewardsClaimer::GetRewardsToClaim(int32_t tier, const Track& track, bool isPremium,
                                                                    const std::set<RewardType>* skipped) {
    EndChest::RewardHandout rewards;
    for (int32_t position = 0; position < tier; ++position) {
        const int32_t tierNumber = position + 1;
        const auto& [resource, replacement] = track[static_cast<size_t>(position)];
        // Only resources whose id is among the claimed ones become rewards, so a tier that was
        // reached but not claimed in this round is left out.
        if (std::find(m_rewardsToClaim.begin(), m_rewardsToClaim.end(), resource->Id) == m_rewardsToClaim.end())
            continue;
        // The type is known only after mapping, so the skip test has to follow. An invalid
        // resource therefore throws even if its type would have been skipped.
        TezraRewards::RewardPtr reward = GetReward(*resource, *replacement);
        if (skipped && skipped->contains(reward->RewardType())) continue;
        // Must stay ahead of the emplace_back below, which moves the reward away and would leave
        // an empty pointer to announce. Skipped rewards are not announced.
        if (m_rewardClaimed.HasSubscribers())
            m_rewardClaimed.Raise(EndChest::SeasonPassRewardClaimedContext{
                .Reward = reward, .QuestId = {}, .Tier = tierNumber, .IsPremium = isPremium});
        rewards.emplace_back(std::move(reward), std::make_shared<TezraRewards::SeasonPassRewardSource>(
                                                    RewardSource::SeasonPass, tierNumber, isPremium));
    }
    return rewards;
}

TezraRewards::RewardPtr SeasonPassRewardsClaimer::GetReward(
    const Blueprints::SeasonPassTierResource& resource,
    const std::optional<Blueprints::SeasonPassTierResource>& replacement) {
    // One claimed but invalid resource ends the building of the whole list, not just of its own
    // tier.
    if (!Blueprints::SeasonPassBlueprintExtensions::IsValid(resource))
        throw Runtime::ArgumentException("Tried to claim invalid resource with id: " + resource.Id.ToString());
    // Only the quantity of the replacement is passed on. Without a replacement the optional stays
    // empty and the choice is left to the mapper.
    std::optional<Blueprints::RewardQuantity> explicitReplacement;
    if (replacement) explicitReplacement = replacement->RewardQuantity;
    return m_rewardMapper->MapWithReplacement(resource.RewardQuantity, RewardSource::SeasonPass, explicitReplacement);
}

Runtime::Task<void> SeasonPassRewardsClaimer::ShowClaimRewardHandoutFlow(EndChest::QuestRewards questRewards,
                                                                         int32_t currentSeasonPoints,
                                                                         int32_t currentTier,
                                                                         std::map<int32_t, int32_t> nextTiers) {
    // Fetched first, so a missing Initialize throws before anything is merged, announced or given.
    TezraRewards::IRewardSystem& system = RewardSystem();
    TezraRewards::RewardList all;
    // Copies the pointers and leaves questRewards whole, because the last loop still needs to know
    // which quest each reward came from.
    for (const auto& quest : questRewards) all.insert(all.end(), quest.second.begin(), quest.second.end());
    const TezraRewards::RewardList merged = TezraRewards::ToList(m_rewardMerger->Merge(std::move(all)));

    for (const TezraRewards::RewardPtr& reward : merged) {
        if (auto points = std::dynamic_pointer_cast<SeasonPass::SeasonPassPointsReward>(reward)) {
            // Gives the points reward the player's progress before it is handed out below.
            points->AddToDictionary(currentSeasonPoints, currentTier, nextTiers);
            if (HasUnlockedLastTier(currentSeasonPoints, currentTier, nextTiers, *points) &&
                m_reachedLastTier.HasSubscribers())
                m_reachedLastTier.Raise(true);
        }
        TezraRewards::RewardList single;
        single.push_back(reward);
        auto source =
            std::make_shared<TezraRewards::SeasonPassRewardSource>(RewardSource::SeasonPass, currentTier, false);
        // Each handout is awaited before the next begins, so the merged rewards follow one another
        // in list order.
        co_await system.GiveRewardsAsync(std::move(single), RewardSource::SeasonPass,
                                         TezraRewards::RewardCallbackData{}, -1, std::move(source), true);
    }

    // Announces the rewards per quest and not as merged, so that each carries its QuestId. This
    // runs after the last handout; if one throws, none of these announcements is made.
    for (const auto& quest : questRewards) {
        for (const TezraRewards::RewardPtr& reward : quest.second) {
            if (m_rewardClaimed.HasSubscribers())
                m_rewardClaimed.Raise(
                    EndChest::SeasonPassRewardClaimedContext{.Reward = reward, .QuestId = quest.first});
        }
    }
}

// Hands over all rewards in a single call and raises no event of its own. The source is given both
// as an argument and inside the SeasonPassRewardSource, next to the tier and the track.
Runtime::Task<void> SeasonPassRewardsClaimer::ShowClaimRewardHandoutFlowAsync(
    std::vector<TezraRewards::RewardPtr> rewards, bool isPremium, int32_t tier, int32_t rewardSource) {
    TezraRewards::IRewardSystem& system = RewardSystem();
    const auto source = static_cast<RewardSource>(rewardSource);
    co_await system.GiveRewardsAsync(std::move(rewards), source, TezraRewards::RewardCallbackData{}, -1,
                                     std::make_shared<TezraRewards::SeasonPassRewardSource>(source, tier, isPremium),
                                     true);
}

// Tells whether this reward carries the player to the last tier. The values of nextTiers are costs
// per tier, so their sum is the total needed: with 10, 20 and 30 that is 60, and 45 points plus a
// reward of 15 reach it while 14 do not.
bool SeasonPassRewardsClaimer::HasUnlockedLastTier(int32_t currentSeasonPoints, int32_t currentTier,
                                                   const std::map<int32_t, int32_t>& nextTiers,
                                                   const TezraRewards::IReward& reward) {
    // A player already at the last tier gets false, so the event is not raised again for further
    // points.
    if (currentTier >= static_cast<int32_t>(nextTiers.size())) return false;
    // The sum is kept in 64 bits so that adding up 32-bit costs, or points and reward, does not
    // overflow.
    int64_t lastTier = 0;
    for (const auto& [position, threshold] : nextTiers) lastTier += threshold;
    return int64_t{currentSeasonPoints} + reward.Amount() >= lastTier;
}

}  // namespace Brask::Tezra::SeasonPass::Rewards
