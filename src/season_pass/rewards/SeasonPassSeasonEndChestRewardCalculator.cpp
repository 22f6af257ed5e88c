/*
 * Works out the end chest in one coroutine: it loads the season, settles once whether the player
 * is on the premium track, then turns each chest into one entry of a key-to-amount table. The
 * reads are awaited one after another, so an unknown season ends the call before the player's
 * resources or the chests are asked for. The object holds nothing but its four repositories, so
 * calls share no result state. A failure at any step throws and no partial table is returned.
 */
#include "season_pass/rewards/SeasonPassSeasonEndChestRewardCalculator.h"

#include <vector>

#include "rewards/resources/commons/repository/BuiltInRewardRepositories.h"
#include "rewards/resources/commons/repository/IReadOnlyPlayerResourceRepository.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "season_pass/rewards/SeasonPassResourceIdHelper.h"
#include "server/model/calculators/Calculators.h"
#include "server/ports/season_pass/SeasonPassBlueprintRepositories.h"

namespace Brask::Tezra::SeasonPass::SeasonEndChests {

SeasonPassSeasonEndChestRewardCalculator::SeasonPassSeasonEndChestRewardCalculator(
    std::shared_ptr<Blueprints::IReadOnlySeasonPassBlueprintRepository> seasonPassBlueprintRepository,
    std::shared_ptr<::Brask::Tezra::Resources::Commons::Repository::IReadOnlyPlayerResourceRepository>
        playerResourceRepository,
    std::shared_ptr<Blueprints::IReadOnlySeasonPassSeasonEndChestRepository> seasonEndChestRepository,
    std::shared_ptr<::Brask::Tezra::Resources::Commons::Repository::IReadOnlyCompositeRewardRepository>
        compositeRewardRepository)
    : _seasonPassBlueprintRepository(std::move(seasonPassBlueprintRepository)),
      _playerResourceRepository(std::move(playerResourceRepository)),
      _seasonEndChestRepository(std::move(seasonEndChestRepository)),
      _compositeRewardRepository(std::move(compositeRewardRepository)) {
    // The members are tested, not the parameters, because the parameters were moved from above.
    // GetRewardsAsync relies on these checks and dereferences the repositories untested.
    if (!_seasonPassBlueprintRepository) throw Runtime::ArgumentNullException("seasonPassBlueprintRepository");
    if (!_playerResourceRepository) throw Runtime::ArgumentNullException("playerResourceRepository");
    if (!_seasonEndChestRepository) throw Runtime::ArgumentNullException("seasonEndChestRepository");
    if (!_compositeRewardRepository) throw Runtime::ArgumentNullException("compositeRewardRepository");
}

Runtime::Task<SeasonPassSeasonEndChestReward> SeasonPassSeasonEndChestRewardCalculator::GetRewardsAsync(
    Runtime::Guid seasonId, Runtime::Guid playerId, int32_t pointsDelta) {
    // Local copies keep the repositories alive in the coroutine frame; after these lines the body
    // no longer touches a member, so later awaits don't depend on this object.
    auto blueprints = _seasonPassBlueprintRepository;
    auto resources = _playerResourceRepository;
    auto chests = _seasonEndChestRepository;
    auto rewards = _compositeRewardRepository;

    std::shared_ptr<Blueprints::SeasonPassBlueprint> season = co_await blueprints->GetAsync(seasonId);
    if (!season)
        throw Runtime::InvalidOperationException(
            Runtime::Format("Season pass with ID {0} not found", seasonId.ToString()));

    ::Brask::Game::Commons::Resources::PlayerResources::PlayerResourceCriteria criteria;
    criteria.PlayerId = playerId;
    criteria.ResourceId = Resources::SeasonPassResourceIdHelper::GetPremiumResourceId(seasonId);
    const bool hasPremium = !(co_await resources->GetByCriteriaAsync(criteria)).empty();

    const int32_t constant = season->SeasonEndChestConstant;
    const std::vector<Blueprints::SeasonPassSeasonEndChest> seasonEndChests = co_await chests->GetRangeAsync(seasonId);
    std::unordered_map<std::string, int64_t> table;
    for (const Blueprints::SeasonPassSeasonEndChest& chest : seasonEndChests) {
        // The reward and the multiplier must come from the same track, so both choose by the same
        // flag.
        const auto& rewardId = hasPremium ? chest.PremiumRewardId : chest.FreeRewardId;
        const double multiplier = hasPremium ? chest.PremiumMultiplier : chest.FreeMultiplier;
        const std::string key = rewards->Get(rewardId)->ToVerboseString();
        const int32_t amount = GameServer::Common::Calculators::SeasonEndChestRewardCalculator::CalculateRewardAmount(
            pointsDelta, constant, multiplier);
        // emplace leaves an existing entry alone and reports false, so a second chest with the
        // same key throws rather than being summed or dropped.
        if (!table.emplace(key, amount).second)
            throw Runtime::ArgumentException("An item with the same key has already been added. Key: " + key, "key");
    }
    // A season without chests gives a set but empty map, which differs from the unset state of a
    // default result.
    SeasonPassSeasonEndChestReward result;
    result.ResourceRewards = std::move(table);
    co_return result;
}

}  // namespace Brask::Tezra::SeasonPass::SeasonEndChests
