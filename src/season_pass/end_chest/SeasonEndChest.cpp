/*
 * Works out how many season points lie beyond the last tier and turns them into a claimable chest,
 * its contents and a badge. A claim checks that the season's tiers are complete and points are
 * left, computes the rewards locally, asks the server and then reports the result. The points
 * provider, the state provider and the badge resolver read the same pass cache, tier controller
 * and player resources, so their answers move together when the cache is refreshed. The saved
 * season pass data holds two further values: the score last shown and the season whose chest was
 * unlocked.
 */
#include "season_pass/end_chest/SeasonEndChest.h"

#include <algorithm>

#include "rewards/mapping/RewardMapper.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/SeasonTiers.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::SeasonPass::EndChest {

namespace {

using RewardSource = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;

// Thresholds are per-tier increments, so their sum is the score at which the last tier is
// complete: 100, 200 and 300 give 600. A season without tiers gives 0.
int64_t SumOfThresholds(const Blueprints::SeasonPassBlueprint& season) {
    int64_t sum = 0;
    for (const auto& tier : season.Tiers) sum += tier.SeasonTierPointThreshold;
    return sum;
}

int32_t TierCount(const Blueprints::SeasonPassBlueprint& season) { return static_cast<int32_t>(season.Tiers.size()); }

}  // namespace

// --- collected points ---

CollectedEndSeasonPointsProvider::CollectedEndSeasonPointsProvider(
    std::shared_ptr<Players::PlayerSeasonPassCacheController> cache,
    std::shared_ptr<Tiers::SeasonPassTierController> tierController, std::shared_ptr<PlayerResources> playerResources,
    std::shared_ptr<SeasonPassDataProvider> seasonPassData)
    : m_cache(std::move(cache)),
      m_tierController(std::move(tierController)),
      m_playerResources(std::move(playerResources)),
      m_seasonPassData(std::move(seasonPassData)) {}

// The lookup's bool result is dropped on purpose: the pointer starts null, and a null pass makes
// the overload below return 0.
int32_t CollectedEndSeasonPointsProvider::GetPointsCollected(const Blueprints::SeasonPassBlueprint& season) const {
    std::shared_ptr<Players::PlayerSeasonPass> pass;
    m_cache->TryGetPlayerSeasonPass(pass);
    return GetPointsCollected(season, pass.get());
}

// Before any claim the base is the sum of the thresholds, afterwards it is the score stored with
// the latest claim. With thresholds summing to 600, a score of 750 gives 150 points; after a claim
// at 750, a score of 800 gives 50.
int32_t CollectedEndSeasonPointsProvider::GetPointsCollected(const Blueprints::SeasonPassBlueprint& season,
                                                             const Players::PlayerSeasonPass* pass) const {
    if (!pass) return 0;
    const auto score = static_cast<int32_t>(m_tierController->GetSeasonScore(*m_playerResources, *pass));
    // An engaged optional means a claim was made, even if the stored value is 0. Going through
    // uint32_t keeps the low 32 bits of the 64-bit value.
    const int32_t base = pass->PointsAtLatestSeasonEndChestClaim
                             ? static_cast<int32_t>(static_cast<uint32_t>(*pass->PointsAtLatestSeasonEndChestClaim))
                             : static_cast<int32_t>(SumOfThresholds(season));
    // Before the last tier is complete the difference is negative, for example 550 - 600 = -50,
    // and callers must see an empty chest instead.
    return std::max<int32_t>(0, score - base);
}

// Reads and overwrites in one step, so call it once per showing: a second call with the same score
// returns that score and the earlier value is gone. With 150 saved, a call with 200 returns 150
// and saves 200; a following call with 30 returns 0 and saves 30.
int32_t CollectedEndSeasonPointsProvider::GetPreviouslySavedCollectablePoints(int32_t latestScore) {
    SeasonPassData& data = *m_seasonPassData->Value();
    const int32_t previous = data.SeasonPassEndChestCachedScore;
    data.SeasonPassEndChestCachedScore = latestScore;
    return previous > latestScore ? 0 : previous;
}

Runtime::Task<void> CollectedEndSeasonPointsProvider::RefreshAsync(Runtime::CancellationToken cancellationToken) {
    return m_cache->RefreshAsync(cancellationToken);
}

// --- state ---

EndChestStateProvider::EndChestStateProvider(std::shared_ptr<Players::PlayerSeasonPassCacheController> cache,
                                             std::shared_ptr<Tiers::SeasonPassTierController> tierController,
                                             std::shared_ptr<PlayerResources> playerResources)
    : m_cache(std::move(cache)),
      m_tierController(std::move(tierController)),
      m_playerResources(std::move(playerResources)) {}

bool EndChestStateProvider::IsCurrentSeasonAvailable(const Blueprints::SeasonPassBlueprint& season) const {
    std::shared_ptr<Players::PlayerSeasonPass> pass;
    m_cache->TryGetPlayerSeasonPass(pass);
    return IsAvailable(season, pass.get());
}

bool EndChestStateProvider::IsAvailable(const Blueprints::SeasonPassBlueprint& season,
                                        const Players::PlayerSeasonPass* pass) const {
    // Must stay ahead of the score lookup, which dereferences the pass.
    if (season.SeasonEndChests.empty() || !pass) return false;
    const int64_t score = m_tierController->GetSeasonScore(*m_playerResources, *pass);
    // The milestone index equals the tier count once the last tier is reached: with 3 tiers, index
    // 2 is still short and index 3 opens the chest.
    return m_tierController->GetCurrentMilestoneIndex(score, season.Tiers) == TierCount(season);
}

// --- claims ---

EndChestRewardsClaimer::EndChestRewardsClaimer(
    std::shared_ptr<ISeasonPassRewardsClaimer> rewardsClaimer,
    std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> claimableRewards,
    std::shared_ptr<EndChestStateProvider> state, std::shared_ptr<CollectedEndSeasonPointsProvider> points,
    std::shared_ptr<Players::PlayerSeasonPassCacheController> cache,
    std::shared_ptr<::Brask::Tezra::Rewards::Mapping::RewardMapper> rewardMapper)
    : m_rewardsClaimer(std::move(rewardsClaimer)),
      m_claimableRewards(std::move(claimableRewards)),
      m_state(std::move(state)),
      m_points(std::move(points)),
      m_cache(std::move(cache)),
      m_rewardMapper(std::move(rewardMapper)) {}

// Reaching the last tier exactly is not enough: with thresholds summing to 600, a score of 600
// makes the chest available but holds 0 points, while 601 can be claimed. A null pass fails the
// first test.
bool EndChestRewardsClaimer::CanClaim(const Blueprints::SeasonPassBlueprint& season,
                                      const Players::PlayerSeasonPass* pass) const {
    return m_state->IsAvailable(season, pass) && m_points->GetPointsCollected(season, pass) > 0;
}

Runtime::Task<std::vector<::Brask::Tezra::Rewards::RewardPtr>> EndChestRewardsClaimer::ClaimEndChestAsync(
    Blueprints::SeasonPtr season) {
    // Held as a copy, so the pass used for the event after the server call is the one the rewards
    // were computed from, even if the cache changes meanwhile.
    const Players::PlayerSeasonPass pass = co_await GetPlayerSeasonPassAsync(season);
    // Read before the server call because a claim moves the base the points are counted from; the
    // event must report the amount that was claimed. No suspension lies between this line and
    // GetRewards, which computes the points again.
    const int32_t points = m_points->GetPointsCollected(*season, &pass);
    std::vector<::Brask::Tezra::Rewards::RewardPtr> rewards = GetRewards(*season, &pass);
    // The season id is all that is passed on; the returned rewards are the local calculation, not
    // a server reply.
    co_await m_rewardsClaimer->ClaimEndChestAsync(season->Id());
    TriggerChestClaimed(*season, pass, points);
    co_return rewards;
}

// Claims nothing itself: it expects the list returned by ClaimEndChestAsync. The tier reported is
// the season's tier count, since the chest comes after the last tier.
Runtime::Task<void> EndChestRewardsClaimer::ShowHandoutAsync(Blueprints::SeasonPtr season,
                                                             std::vector<::Brask::Tezra::Rewards::RewardPtr> rewards,
                                                             Players::PlayerSeasonPass pass) {
    return m_rewardsClaimer->ShowClaimRewardHandoutFlowAsync(
        std::move(rewards), m_claimableRewards->IsPremiumSeasonPassAvailable(pass.SeasonId), TierCount(*season),
        static_cast<int32_t>(RewardSource::SeasonPassEndChest));
}

std::vector<::Brask::Tezra::Rewards::RewardPtr> EndChestRewardsClaimer::GetRewards(
    const Blueprints::SeasonPassBlueprint& season, const Players::PlayerSeasonPass* pass) const {
    const int32_t points = m_points->GetPointsCollected(season, pass);
    // The null test comes first to protect the SeasonId read. Without a pass the player counts as
    // free and the points are 0.
    const bool free = !pass || !m_claimableRewards->IsPremiumSeasonPassAvailable(pass->SeasonId);
    return GetIRewardsFromRewardId(
        Blueprints::SeasonPassBlueprintExtensions::GetAllEndChestRewards(season, points, free));
}

std::vector<::Brask::Tezra::Rewards::RewardPtr> EndChestRewardsClaimer::GetIRewardsFromRewardId(
    const std::vector<Blueprints::RewardQuantity>& rewards) const {
    std::vector<::Brask::Tezra::Rewards::RewardPtr> mapped;
    for (const auto& reward : rewards) {
        // Negative amounts are dropped as well as 0, so the result can be shorter than the input
        // or empty; the order is kept.
        if (reward.Quantity <= 0) continue;
        mapped.push_back(m_rewardMapper->Map(reward, RewardSource::SeasonPassEndChest));
    }
    return mapped;
}

Runtime::Task<Players::PlayerSeasonPass> EndChestRewardsClaimer::GetPlayerSeasonPassAsync(
    Blueprints::SeasonPtr season) {
    std::shared_ptr<Players::PlayerSeasonPass> cached;
    // A cached pass can belong to another season, so its id is compared before use; on a mismatch
    // or an empty cache the pass is fetched.
    if (m_cache->TryGetPlayerSeasonPass(cached) && cached && cached->SeasonId == season->Id()) co_return *cached;
    co_return co_await m_cache->GetPlayerSeasonPassAsync(*season);
}

void EndChestRewardsClaimer::TriggerChestClaimed(const Blueprints::SeasonPassBlueprint& season,
                                                 const Players::PlayerSeasonPass& pass, int32_t seasonPoints) {
    // Calling an empty std::function throws, so a missing listener has to be caught here.
    if (!EndChestClaimed) return;
    EndChestClaimed(SeasonPassEndChestClaimedContext{
        seasonPoints, TierCount(season), m_claimableRewards->IsPremiumSeasonPassAvailable(pass.SeasonId), false});
}

// --- badge ---

NotificationBadgeStateResolver::NotificationBadgeStateResolver(
    std::shared_ptr<Tiers::SeasonPassTierController> tierController, std::shared_ptr<PlayerResources> playerResources,
    std::shared_ptr<Players::PlayerSeasonPassCacheController> cache, Blueprints::SeasonPtr season,
    std::shared_ptr<SeasonPassDataProvider> seasonPassData)
    : m_seasonPassTierController(std::move(tierController)),
      m_playerResourceRepository(std::move(playerResources)),
      m_playerSeasonPassCacheController(std::move(cache)),
      m_seasonPassBlueprint(std::move(season)),
      m_seasonPassDataProvider(std::move(seasonPassData)) {}

// Tests run from cheap to demanding: tiers complete, chest recorded as unlocked for this season,
// then points since the latest claim. The pass is needed for the last test alone.
bool NotificationBadgeStateResolver::Resolve() {
    const Blueprints::SeasonPassBlueprint& season = *m_seasonPassBlueprint;
    const int64_t score = m_seasonPassTierController->GetCurrentSeasonScore(*m_playerResourceRepository,
                                                                            *m_playerSeasonPassCacheController);
    if (m_seasonPassTierController->GetCurrentMilestoneIndex(score, season.Tiers) < TierCount(season)) return false;
    const auto& unlocked = m_seasonPassDataProvider->Value()->UnlockedEndChestForSeasonId;
    // A record left from an earlier season counts as not unlocked, so a new season's chest shows
    // the badge again.
    if (!unlocked || *unlocked != season.Id().ToString()) return true;
    const auto pass = m_playerSeasonPassCacheController->GetPlayerSeasonPass();
    // Strictly greater, on full 64-bit values: right after a claim at 750 a score of 750 shows no
    // badge, and 751 does.
    if (pass->PointsAtLatestSeasonEndChestClaim) return score > *pass->PointsAtLatestSeasonEndChestClaim;
    return score > SumOfThresholds(season);
}

NotificationBadgeStateResolverProvider::NotificationBadgeStateResolverProvider(
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasons,
    std::shared_ptr<Players::PlayerSeasonPassCacheController> cache,
    std::shared_ptr<Tiers::SeasonPassTierController> tierController, std::shared_ptr<PlayerResources> playerResources)
    : m_seasons(std::move(seasons)),
      m_cache(std::move(cache)),
      m_tierController(std::move(tierController)),
      m_playerResources(std::move(playerResources)) {}

// Until this has run, Get returns null. On later calls the argument is ignored, and the resolver
// keeps the season and data it was first built with.
void NotificationBadgeStateResolverProvider::Initialize(std::shared_ptr<SeasonPassDataProvider> seasonPassData) {
    if (m_resolver) return;
    m_resolver = std::make_shared<NotificationBadgeStateResolver>(m_tierController, m_playerResources, m_cache,
                                                                  m_seasons->GetCurrent(), std::move(seasonPassData));
}

// Looks up the current season on each call, so it can be asked before Initialize.
bool NotificationBadgeStateResolverProvider::CanProvide() const {
    return !m_seasons->GetCurrent()->SeasonEndChests.empty();
}

}  // namespace Brask::Tezra::SeasonPass::EndChest
