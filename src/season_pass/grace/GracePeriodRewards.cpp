/*
 * Runs the ended season's payout as one coroutine: it reads the pass, lists the reached but
 * unclaimed tier rewards, lets the tier claim record carry out the claim, marks the season in the
 * player document, claims the end chest and shows everything in a single hand-out. The same
 * document fields decide whether the flow is due, so the order of the writes determines what a
 * failed run leaves to repeat. The tier and chest helpers turn the claims into hand-out entries,
 * both working from the pass read at the start.
 */
#include "season_pass/grace/GracePeriodRewards.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "player/controller/RootPlayerServices.h"
#include "player/sections/season_pass/SeasonPassData.h"
#include "runtime/Exception.h"
#include "rewards/core/RewardRecords.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "season_pass/core/TierClaimRecord.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::SeasonPass::Grace {

GracePeriodRewardsController::GracePeriodRewardsController(
    std::shared_ptr<EndChest::SeasonPassDataProvider> playerDataProvider,
    std::shared_ptr<EndChest::PlayerResources> playerResources,
    std::shared_ptr<Players::PlayerSeasonPassCacheController> cacheController,
    std::shared_ptr<Tiers::SeasonPassTierController> tierController,
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasonalBlueprintProvider,
    std::shared_ptr<EndChest::ISeasonPassRewardsClaimer> rewardsClaimer,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<EndChest::EndChestRewardsClaimer> endChestRewardsClaimer,
    std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> claimableRewardsProvider,
    std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_playerDataProvider(std::move(playerDataProvider)),
      m_playerResources(std::move(playerResources)),
      m_playerSeasonPassCacheController(std::move(cacheController)),
      m_seasonPassTierController(std::move(tierController)),
      m_seasonalBlueprintProvider(std::move(seasonalBlueprintProvider)),
      m_rewardsClaimer(std::move(rewardsClaimer)),
      m_serverTime(std::move(serverTime)),
      m_endChestRewardsClaimer(std::move(endChestRewardsClaimer)),
      m_claimableRewardsProvider(std::move(claimableRewardsProvider)),
      m_logger(logger ? std::move(logger) : ::ServiceLocator<Commons::Logging::IDebugLogger>::Service()) {
    // The service is looked up at each save, not here, and without one the save does nothing. A
    // replacement has to be set before the flow starts its claim, which takes a copy.
    SaveDocument = [] {
        if (auto data = ::ServiceLocator<Player::IPlayerDataController>::Service()) data->SaveToLocalStorage();
    };
}

namespace {

// The ended season's claimed rewards as the server holds them; none when the read fails or the
// game is offline. The first call answers `first`, the pass the flow has just read.
Runtime::Task<std::optional<std::vector<Runtime::Guid>>> ReadEndedSeasonClaimsAsync(
    std::shared_ptr<Players::PlayerSeasonPassCacheController> cache,
    std::shared_ptr<std::optional<std::vector<Runtime::Guid>>> first) {
    // Moving out of an optional leaves it engaged, hence the reset: without it the second call
    // would answer with an emptied list, as if nothing were claimed. Later calls ask the server
    // again and so see what was granted in between.
    if (*first) {
        std::optional<std::vector<Runtime::Guid>> claims = std::move(*first);
        first->reset();
        co_return claims;
    }
    std::optional<Players::PlayerSeasonPass> pass = co_await cache->TryGetPreviousPlayerSeasonPassAsync();
    // No value means the read failed; an empty list means that the pass holds no claims. Callers
    // must keep the two apart.
    if (!pass) co_return std::nullopt;
    co_return std::move(pass->ClaimedRewards);
}

}  // namespace

bool GracePeriodRewardsController::IsPreviousSeasonInGracePeriod() const {
    const Blueprints::SeasonPtr previous = m_seasonalBlueprintProvider->GetPreviousSeason();
    // The end itself is outside the period: with an end at tick 1000, a time of 999 still passes
    // and 1000 does not.
    if (!(previous->GracePeriodEndTime.Ticks() > m_serverTime->Now().Ticks())) return false;
    return CanTriggerGracePopupForSeasonId(*m_playerDataProvider->Value(), *previous);
}

bool GracePeriodRewardsController::CanTriggerGracePopupForSeasonId(const SeasonPassData& data,
                                                                   const Blueprints::SeasonPassBlueprint& season) {
    const std::string seasonId = season.Id().ToString();
    // A season already marked as seen is due again while ids are pending for it. Marked with two
    // pending ids gives true, marked with none gives false.
    return data.SeenGracePopupForSeasonId != seasonId || !data.TierRewardClaimsPendingOf(seasonId).empty();
}

Runtime::Task<void> GracePeriodRewardsController::TriggerRewardsClaimFlow() {
    // A pass that could not be read is no "nothing claimed": claiming against it would hand out
    // again what was given before, and settling against it would drop what the server granted.
    std::optional<Players::PlayerSeasonPass> read =
        co_await m_playerSeasonPassCacheController->TryGetPreviousPlayerSeasonPassAsync();
    if (!read) {
        if (m_logger)
            m_logger->LogWarning("[SeasonPass] The ended season's pass could not be read; nothing was claimed", {});
        throw Runtime::InvalidOperationException("[SeasonPass] The ended season's claims could not be read.");
    }
    Players::PlayerSeasonPass pass = std::move(*read);
    const Blueprints::SeasonPtr season = m_seasonalBlueprintProvider->GetPreviousSeason();
    const std::shared_ptr<SeasonPassData> data = m_playerDataProvider->Value();
    const std::string seasonId = pass.SeasonId.ToString();

    // The reached rewards of the ended season that its pass does not hold claimed.
    const int64_t points = m_seasonPassTierController->GetSeasonScore(*m_playerResources, pass);
    // Used below as the number of reached tiers, counted from the lowest.
    const int32_t milestone = m_seasonPassTierController->GetCurrentMilestoneIndex(points, season->Tiers);
    const bool premium = m_claimableRewardsProvider->IsPremiumSeasonPassAvailable(pass.SeasonId);
    std::vector<Runtime::Guid> claimable;
    const std::vector<const Blueprints::SeasonPassTierBlueprint*> tiers =
        Blueprints::SeasonPassBlueprintExtensions::SortedTiers(*season);
    const auto unclaimed = [&pass](const Runtime::Guid& id) {
        return std::find(pass.ClaimedRewards.begin(), pass.ClaimedRewards.end(), id) == pass.ClaimedRewards.end();
    };
    // The milestone counts tiers in order, hence the sorted list. A milestone of 3 with 5 tiers
    // looks at indices 0 to 2, and one above 5 stops at the last tier. The premium reward is added
    // only when that track is owned.
    for (int32_t i = 0; i < milestone && i < static_cast<int32_t>(tiers.size()); ++i) {
        if (unclaimed(tiers[i]->FreeResource.Id)) claimable.push_back(tiers[i]->FreeResource.Id);
        if (premium && unclaimed(tiers[i]->PremiumResource.Id)) claimable.push_back(tiers[i]->PremiumResource.Id);
    }

    Tiers::TierClaimRecord record(data, m_logger);
    Tiers::TierClaimRecord::Claim claim;
    // The first answer sits behind a shared pointer so that all copies of this function share it,
    // and it is used up once whichever copy is called.
    claim.ReadServerClaims = [cache = m_playerSeasonPassCacheController,
                              first = std::make_shared<std::optional<std::vector<Runtime::Guid>>>(
                                  pass.ClaimedRewards)] { return ReadEndedSeasonClaimsAsync(cache, first); };
    // The list is fixed at this point, so it gives the same ids however often it is asked, even
    // after the server has granted them.
    claim.Claimable = [claimable] { return claimable; };
    claim.SaveDocument = [save = SaveDocument] {
        if (save) save();
    };
    claim.ClaimAll = [claimer = m_rewardsClaimer, id = pass.SeasonId] { return claimer->GetClaimedRewardsAsync(id); };
    // Past this season's grace period only the running season's claims can be settled.
    claim.SettleableSeasons = std::vector<std::string>{m_seasonalBlueprintProvider->GetCurrent()->Id().ToString()};
    // No value ends the flow before the season is marked, so it stays due. An empty list is a
    // success and goes on.
    std::optional<std::vector<Runtime::Guid>> claimed = co_await record.ClaimAsync(seasonId, std::move(claim));
    if (!claimed) throw Runtime::InvalidOperationException("[SeasonPass] The ended season's claims could not be read.");
    std::vector<Runtime::Guid> rewardIds = std::move(*claimed);

    // Reached with an empty list too, so a season with nothing to claim is marked as well and does
    // not come up again.
    data->SeenGracePopupForSeasonId = seasonId;
    data->HasUnClaimedRewards = false;

    // Claimed while the tier ids are still in the record: if this or the building of the tier
    // rewards throws, the ids stay pending and the flow remains due.
    EndChest::RewardHandout chestRewards = co_await GetEndChestRewardsAsync(pass, season);
    if (rewardIds.empty() && chestRewards.empty()) co_return;

    EndChest::RewardHandout rewards;
    // The ids are copied, not moved, because the record needs them again for the removal below.
    if (!rewardIds.empty()) rewards = co_await GetAllTierRewardsAsync(pass, season, rewardIds);
    // Tier rewards come first in the hand-out and the chest's follow.
    for (auto& entry : chestRewards) rewards.push_back(std::move(entry));
    // They leave the record with no wait before the hand-out starts.
    record.Remove(seasonId, rewardIds);
    co_await m_rewardsClaimer->ShowHandoutAsync(std::move(rewards));
}

// Works out the milestone again from the same pass and leaves it to the claimer to build the
// entries for the given ids. The arguments are taken by value so that they live in the coroutine's
// frame while it waits.
Runtime::Task<EndChest::RewardHandout> GracePeriodRewardsController::GetAllTierRewardsAsync(
    Players::PlayerSeasonPass pass, Blueprints::SeasonPtr season, std::vector<Runtime::Guid> rewardIds) {
    const int64_t points = m_seasonPassTierController->GetSeasonScore(*m_playerResources, pass);
    const int32_t milestone = m_seasonPassTierController->GetCurrentMilestoneIndex(points, season->Tiers);
    // The ended season's own premium resource, as the end-chest claim asks it.
    const bool premium = m_claimableRewardsProvider->IsPremiumSeasonPassAvailable(pass.SeasonId);
    co_return co_await m_rewardsClaimer->GetAllRewardsToClaimAsync(
        milestone, season->Tiers, premium, std::move(rewardIds), m_rewardsBoundToPreviousSeason);
}

Runtime::Task<EndChest::RewardHandout> GracePeriodRewardsController::GetEndChestRewardsAsync(
    Players::PlayerSeasonPass pass, Blueprints::SeasonPtr season) {
    EndChest::RewardHandout rewards;
    // A chest that is not due gives an empty hand-out and sends no claim.
    if (!m_endChestRewardsClaimer->CanClaim(*m_seasonalBlueprintProvider->GetPreviousSeason(), &pass))
        co_return rewards;
    // Goes only into the reward source below; the chest claim itself is not told the track.
    const bool premium = m_claimableRewardsProvider->IsPremiumSeasonPassAvailable(pass.SeasonId);
    std::vector<::Brask::Tezra::Rewards::RewardPtr> chest =
        co_await m_endChestRewardsClaimer->ClaimEndChestAsync(season);
    // Chest rewards belong to no single tier, so the season's tier count stands in the source: in
    // a season of 30 tiers each chest reward carries 30.
    const auto tierCount = static_cast<int32_t>(season->Tiers.size());
    for (auto& reward : chest) {
        rewards.emplace_back(
            std::move(reward),
            std::make_shared<::Brask::Tezra::Rewards::SeasonPassRewardSource>(
                GameServer::Common::Models::Rewards::RewardSource::SeasonPassEndChest, tierCount, premium));
    }
    co_return rewards;
}

}  // namespace Brask::Tezra::SeasonPass::Grace
