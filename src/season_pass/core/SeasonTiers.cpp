/*
 * Turns a season's tiers and the player's points into milestones, reward rows and the list of
 * rewards left to claim. The tier controller orders the tiers by number and sums their thresholds;
 * the claimable-rewards provider then matches its rows, by position, with the milestone, the
 * claimed ids of the cached pass and the premium check. Seasons, points and the stored purchase
 * are read at each call, so neither class keeps a result of its own. The cached pass must be
 * present before a score or milestone is asked for.
 */
#include "season_pass/core/SeasonTiers.h"

#include <algorithm>

#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/rewards/SeasonPassResourceIdHelper.h"

namespace Brask::Tezra::SeasonPass::Tiers {

namespace {

using Blueprints::SeasonPassBlueprintExtensions;
using Resources::SeasonPassResourceIdHelper;

// Works on its own copy, so the caller's tiers keep their order. Tiers with the same number stay
// in the order given.
std::vector<Blueprints::SeasonPassTierBlueprint> Sorted(std::vector<Blueprints::SeasonPassTierBlueprint> tiers) {
    std::stable_sort(tiers.begin(), tiers.end(),
                     [](const auto& a, const auto& b) { return a.TierNumber < b.TierNumber; });
    return tiers;
}

int64_t AmountOf(PlayerResources& resources, const std::string& resourceId) {
    auto resource = resources.Get(resourceId);
    return resource ? resource->Amount() : 0;
}

}  // namespace

SeasonPassTierController::SeasonPassTierController(
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasonalBlueprintProvider,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_seasonalBlueprintProvider(std::move(seasonalBlueprintProvider)), m_serverTime(std::move(serverTime)) {
    if (!m_seasonalBlueprintProvider) throw Runtime::ArgumentNullException("seasonalBlueprintProvider");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
}

// One invalid tier fails the whole call, so a caller gets every row or none. Row i must stay the
// i-th tier by number, because the claimable list compares row positions with the milestone.
std::vector<RewardTierElement> SeasonPassTierController::GetRewardTierElements(
    const Blueprints::SeasonPassBlueprint& season) const {
    std::vector<RewardTierElement> rows;
    for (const Blueprints::SeasonPassTierBlueprint* tier : SeasonPassBlueprintExtensions::SortedTiers(season)) {
        if (!SeasonPassBlueprintExtensions::IsValid(*tier))
            throw Runtime::ArgumentException(Runtime::Format(
                "Invalid tier reward on tier number: {0} free reward id: {1} premium reward id: {2}", tier->TierNumber,
                tier->FreeResource.Id.ToString(), tier->PremiumResource.Id.ToString()));
        rows.push_back(RewardTierElement{tier->FreeResource, tier->FreeReplacementResource, tier->PremiumResource,
                                         tier->PremiumReplacementResource, tier->SeasonTierPointThreshold});
    }
    return rows;
}

// Finds the first tier not yet reached, whose index equals the number of tiers reached. With
// thresholds 100, 200 and 300 the sums are 100, 300 and 600: 99 points give 0, 300 give 2 and 600
// give 3. That last value is one past the final index, so check it before using it as a subscript.
// No tiers give 0.
int32_t SeasonPassTierController::GetCurrentMilestoneIndex(
    int64_t points, const std::vector<Blueprints::SeasonPassTierBlueprint>& tiers) const {
    const auto sorted = Sorted(tiers);
    int64_t sum = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        sum += sorted[i].SeasonTierPointThreshold;
        // Strictly greater, so points equal to the sum already reach the tier.
        if (sum > points) return static_cast<int32_t>(i);
    }
    return static_cast<int32_t>(sorted.size());
}

// With thresholds 100, 200 and 300, 300 points and a milestone before of 0, this announces tiers 1
// and 2; with 1 before, only tier 2. The caller keeps the earlier milestone: passing the same one
// again announces the same tiers again.
void SeasonPassTierController::UpdateMilestoneIndex(int64_t points, int32_t milestoneBefore) {
    const auto tiers = GetSeasonPointsTier();
    int64_t sum = 0;
    for (size_t i = 1; i <= tiers.size(); ++i) {
        // Tiers already announced are still added, since each threshold counts from the tier
        // before it.
        sum += tiers[i - 1].SeasonTierPointThreshold;
        if (static_cast<int32_t>(i) > milestoneBefore && sum <= points && TierChanged)
            TierChanged(static_cast<int32_t>(i));
    }
}

std::vector<Blueprints::SeasonPassTierBlueprint> SeasonPassTierController::GetSeasonPointsTier() const {
    return Sorted(m_seasonalBlueprintProvider->GetCurrent()->Tiers);
}

bool SeasonPassTierController::HasSeasonPassEnded() const {
    return m_seasonalBlueprintProvider->GetCurrent()->EndTime.Ticks() <= m_serverTime->Now().Ticks();
}

// Uses the season id of the cached pass, not that of the provider's current season.
int64_t SeasonPassTierController::GetCurrentSeasonScore(PlayerResources& resources,
                                                        const Players::PlayerSeasonPassCacheController& cache) const {
    return GetSeasonScore(resources, *cache.GetPlayerSeasonPass());
}

int64_t SeasonPassTierController::GetSeasonScore(PlayerResources& resources,
                                                 const Players::PlayerSeasonPass& pass) const {
    return AmountOf(resources, SeasonPassResourceIdHelper::GetPointsResourceId(pass.SeasonId));
}

// --- claimable rewards ---

SeasonPassClaimableRewardsProvider::SeasonPassClaimableRewardsProvider(
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider,
    std::shared_ptr<Players::PlayerSeasonPassCacheController> cache,
    std::shared_ptr<SeasonPassTierController> tierController, std::shared_ptr<ConfigurationProvider> configuration,
    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker,
    std::shared_ptr<PlayerResources> playerResources, std::shared_ptr<IObjectStore> objectStore)
    : m_blueprintProvider(std::move(blueprintProvider)),
      m_playerSeasonPassCacheController(std::move(cache)),
      m_tierController(std::move(tierController)),
      m_seasonPassConfigurationProvider(std::move(configuration)),
      m_offlineModeChecker(std::move(offlineModeChecker)),
      m_playerResourceHttpRepository(std::move(playerResources)),
      m_objectStore(std::move(objectStore)) {
    if (!m_blueprintProvider) throw Runtime::ArgumentNullException("blueprintProvider");
    if (!m_playerSeasonPassCacheController) throw Runtime::ArgumentNullException("cache");
    if (!m_tierController) throw Runtime::ArgumentNullException("tierController");
    if (!m_seasonPassConfigurationProvider) throw Runtime::ArgumentNullException("configuration");
    if (!m_offlineModeChecker) throw Runtime::ArgumentNullException("offlineModeChecker");
    if (!m_playerResourceHttpRepository) throw Runtime::ArgumentNullException("playerResources");
    if (!m_objectStore) throw Runtime::ArgumentNullException("objectStore");
}

// Points come from the cached pass's season but tiers from the current one, so the result is
// meaningful only when the two are the same season.
int32_t SeasonPassClaimableRewardsProvider::GetCurrentMilestone() const {
    const int64_t points =
        m_tierController->GetCurrentSeasonScore(*m_playerResourceHttpRepository, *m_playerSeasonPassCacheController);
    return m_tierController->GetCurrentMilestoneIndex(points, m_blueprintProvider->GetCurrent()->Tiers);
}

std::vector<Runtime::Guid> SeasonPassClaimableRewardsProvider::Get() const {
    std::vector<Runtime::Guid> claimable;
    std::shared_ptr<Players::PlayerSeasonPass> pass;
    // Must come before the milestone, whose score reads the cached pass and fails when there is
    // none.
    if (!m_playerSeasonPassCacheController->TryGetPlayerSeasonPass(pass)) return claimable;
    const auto rows = m_tierController->GetRewardTierElements(*m_blueprintProvider->GetCurrent());
    const int32_t milestone = GetCurrentMilestone();
    // Claims are matched by resource id alone, so tiers that share a reward id all count as
    // claimed once that id is recorded.
    const auto claimed = [&](const Runtime::Guid& id) {
        return std::find(pass->ClaimedRewards.begin(), pass->ClaimedRewards.end(), id) != pass->ClaimedRewards.end();
    };
    // With a milestone of 2, nothing claimed and premium open, the list is free 1, premium 1, free
    // 2, premium 2.
    for (int32_t i = 0; i < milestone && i < static_cast<int32_t>(rows.size()); ++i) {
        if (!claimed(rows[i].FreeResource.Id)) claimable.push_back(rows[i].FreeResource.Id);
        if (IsPremiumAvailable() && !claimed(rows[i].PremiumResource.Id))
            claimable.push_back(rows[i].PremiumResource.Id);
    }
    return claimable;
}

// The stored purchase counts only in offline mode. When it doesn't match the current season, the
// answer still comes from the player's resource.
bool SeasonPassClaimableRewardsProvider::IsPremiumAvailable() const {
    if (!m_seasonPassConfigurationProvider->GetConfiguration().IsEnabled) return false;
    const Blueprints::SeasonPtr season = m_blueprintProvider->GetCurrent();
    if (m_offlineModeChecker->IsOfflineMode() && HasCurrentSeasonPremiumCached(*season)) return true;
    return IsPremiumSeasonPassAvailable(season->Id());
}

// Repeats the switch check because CachePremium comes here directly. The configuration is read
// outside the try, so an error there reaches the caller.
bool SeasonPassClaimableRewardsProvider::IsPremiumSeasonPassAvailable(const Runtime::Guid& seasonId) const {
    if (!m_seasonPassConfigurationProvider->GetConfiguration().IsEnabled) return false;
    try {
        return AmountOf(*m_playerResourceHttpRepository, SeasonPassResourceIdHelper::GetPremiumResourceId(seasonId)) >
               0;
    } catch (...) {
        return false;
    }
}

// The stored value is the full premium resource id, season included, so a pass bought in an
// earlier season doesn't match.
bool SeasonPassClaimableRewardsProvider::HasCurrentSeasonPremiumCached(
    const Blueprints::SeasonPassBlueprint& season) const {
    return m_objectStore->GetString(SEASONPASS_LAST_BOUGHT_KEY) ==
           SeasonPassResourceIdHelper::GetPremiumResourceId(season.Id());
}

// Asks for the resource itself rather than IsPremiumAvailable, which offline would let the stored
// value confirm itself. When no pass is found or the read fails, the earlier value stays, so a
// failed read doesn't erase a remembered purchase.
void SeasonPassClaimableRewardsProvider::CachePremium() {
    const Blueprints::SeasonPtr season = m_blueprintProvider->GetCurrent();
    if (!IsPremiumSeasonPassAvailable(season->Id())) return;
    m_objectStore->SetString(SEASONPASS_LAST_BOUGHT_KEY,
                             SeasonPassResourceIdHelper::GetPremiumResourceId(season->Id()));
}

}  // namespace Brask::Tezra::SeasonPass::Tiers
