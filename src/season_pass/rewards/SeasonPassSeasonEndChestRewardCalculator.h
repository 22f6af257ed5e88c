#pragma once
// What a player's end-of-season chest holds: for every end chest of the season, in the store's
// order, the reward of the player's track (premium when the player holds the season's premium
// resource at all, whatever its amount) keyed by the reward's verbose text, in the amount that the
// shared end-chest rule gives for the points delta, the season's constant and the track's
// multiplier. Every call reads the stores afresh.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>
#include <string>
#include <unordered_map>

#include "runtime/Guid.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Resources::Commons::Repository {
class IReadOnlyPlayerResourceRepository;
class IReadOnlyCompositeRewardRepository;
}  // namespace Brask::Tezra::Resources::Commons::Repository
namespace Brask::Tezra::SeasonPass::Blueprints {
class IReadOnlySeasonPassBlueprintRepository;
class IReadOnlySeasonPassSeasonEndChestRepository;
}  // namespace Brask::Tezra::SeasonPass::Blueprints

namespace Brask::Tezra::SeasonPass::SeasonEndChests {

struct SeasonPassSeasonEndChestReward {
    // Reward key (a resource reward's resource id) to amount; unset until calculated.
    std::optional<std::unordered_map<std::string, int64_t>> ResourceRewards;
};

class SeasonPassSeasonEndChestRewardCalculator {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<Blueprints::IReadOnlySeasonPassBlueprintRepository>,
                   std::shared_ptr<::Brask::Tezra::Resources::Commons::Repository::IReadOnlyPlayerResourceRepository>,
                   std::shared_ptr<Blueprints::IReadOnlySeasonPassSeasonEndChestRepository>,
                   std::shared_ptr<::Brask::Tezra::Resources::Commons::Repository::IReadOnlyCompositeRewardRepository>>;

    SeasonPassSeasonEndChestRewardCalculator(
        std::shared_ptr<Blueprints::IReadOnlySeasonPassBlueprintRepository> seasonPassBlueprintRepository,
        std::shared_ptr<::Brask::Tezra::Resources::Commons::Repository::IReadOnlyPlayerResourceRepository>
            playerResourceRepository,
        std::shared_ptr<Blueprints::IReadOnlySeasonPassSeasonEndChestRepository> seasonEndChestRepository,
        std::shared_ptr<::Brask::Tezra::Resources::Commons::Repository::IReadOnlyCompositeRewardRepository>
            compositeRewardRepository);

    // InvalidOperationException "Season pass with ID <id> not found" for an unknown season;
    // ArgumentException for two chests whose rewards share a key; a store's error as it is.
    Runtime::Task<SeasonPassSeasonEndChestReward> GetRewardsAsync(Runtime::Guid seasonId, Runtime::Guid playerId,
                                                                  int32_t pointsDelta);

private:
    std::shared_ptr<Blueprints::IReadOnlySeasonPassBlueprintRepository> _seasonPassBlueprintRepository;
    std::shared_ptr<::Brask::Tezra::Resources::Commons::Repository::IReadOnlyPlayerResourceRepository>
        _playerResourceRepository;
    std::shared_ptr<Blueprints::IReadOnlySeasonPassSeasonEndChestRepository> _seasonEndChestRepository;
    std::shared_ptr<::Brask::Tezra::Resources::Commons::Repository::IReadOnlyCompositeRewardRepository>
        _compositeRewardRepository;
};

}  // namespace Brask::Tezra::SeasonPass::SeasonEndChests
