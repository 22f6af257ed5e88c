#include "season_pass/grace/GracePeriodRewards.h"

#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "rewards/core/RewardRecords.h"
#include "runtime/tasks/Task.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/SeasonTiers.h"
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
    std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> claimableRewardsProvider)
    : m_playerDataProvider(std::move(playerDataProvider)),
      m_playerResources(std::move(playerResources)),
      m_playerSeasonPassCacheController(std::move(cacheController)),
      m_seasonPassTierController(std::move(tierController)),
      m_seasonalBlueprintProvider(std::move(seasonalBlueprintProvider)),
      m_rewardsClaimer(std::move(rewardsClaimer)),
      m_serverTime(std::move(serverTime)),
      m_endChestRewardsClaimer(std::move(endChestRewardsClaimer)),
      m_claimableRewardsProvider(std::move(claimableRewardsProvider)) {}

bool GracePeriodRewardsController::IsPreviousSeasonInGracePeriod() const {
    const Blueprints::SeasonPtr previous = m_seasonalBlueprintProvider->GetPreviousSeason();
    if (!(previous->GracePeriodEndTime.Ticks() > m_serverTime->Now().Ticks())) return false;
    return CanTriggerGracePopupForSeasonId(*m_playerDataProvider->Value(), *previous);
}

bool GracePeriodRewardsController::CanTriggerGracePopupForSeasonId(const SeasonPassData& data,
                                                                   const Blueprints::SeasonPassBlueprint& season) {
    return data.SeenGracePopupForSeasonId != season.Id().ToString();
}

Runtime::Task<void> GracePeriodRewardsController::TriggerRewardsClaimFlow() {
    Players::PlayerSeasonPass pass = co_await m_playerSeasonPassCacheController->GetPreviousPlayerSeasonPassAsync();
    std::vector<Runtime::Guid> rewardIds = co_await m_rewardsClaimer->GetClaimedRewardsAsync(pass.SeasonId);

    const std::shared_ptr<SeasonPassData> data = m_playerDataProvider->Value();
    data->SeenGracePopupForSeasonId = pass.SeasonId.ToString();
    data->HasUnClaimedRewards = false;

    const Blueprints::SeasonPtr season = m_seasonalBlueprintProvider->GetPreviousSeason();
    EndChest::RewardHandout chestRewards = co_await GetEndChestRewardsAsync(pass, season);
    if (rewardIds.empty() && chestRewards.empty()) co_return;

    EndChest::RewardHandout rewards;
    if (!rewardIds.empty()) rewards = co_await GetAllTierRewardsAsync(pass, season, std::move(rewardIds));
    for (auto& entry : chestRewards) rewards.push_back(std::move(entry));
    co_await m_rewardsClaimer->ShowHandoutAsync(std::move(rewards));
}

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
    if (!m_endChestRewardsClaimer->CanClaim(*m_seasonalBlueprintProvider->GetPreviousSeason(), &pass))
        co_return rewards;
    const bool premium = m_claimableRewardsProvider->IsPremiumSeasonPassAvailable(pass.SeasonId);
    std::vector<::Brask::Tezra::Rewards::RewardPtr> chest =
        co_await m_endChestRewardsClaimer->ClaimEndChestAsync(season);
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
