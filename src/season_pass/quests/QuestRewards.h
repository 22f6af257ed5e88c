#pragma once
// What claiming a quest gives: the quest's own reward, and for the quest that asks for every
// daily quest of the season, the season's gem bonus on top (when it has one).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <tuple>

#include "rewards/core/IReward.h"
#include "runtime/Guid.h"
#include "season_pass/core/SeasonalBlueprints.h"

namespace Brask::Tezra::Rewards {
class IRewardFactoryProvider;
}
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}

namespace Brask::Tezra::SeasonPass::Quests {

class QuestRewardsProvider {
public:
    using Dependencies = std::tuple<std::shared_ptr<::Brask::Tezra::Rewards::Mapping::RewardMapper>,
                                    std::shared_ptr<::Brask::Tezra::Rewards::IRewardFactoryProvider>>;
    QuestRewardsProvider(std::shared_ptr<::Brask::Tezra::Rewards::Mapping::RewardMapper> rewardMapper,
                         std::shared_ptr<::Brask::Tezra::Rewards::IRewardFactoryProvider> rewardFactoryProvider);

    ::Brask::Tezra::Rewards::RewardList GetRewards(const Blueprints::SeasonPassQuestBlueprint& quest,
                                                   const Blueprints::SeasonPassBlueprint& season);
    // The rewards of every quest of the season with that id.
    ::Brask::Tezra::Rewards::RewardList GetRewards(const Blueprints::SeasonPassBlueprint& season,
                                                   const Runtime::Guid& questId);
    static bool HasGemRewards(const Blueprints::SeasonPassBlueprint& season);
    static bool IsCompleteAllDailyQuestAction(const Blueprints::SeasonPassQuestBlueprint& quest);
    // Gems from the season pass, without live-event currency replacements.
    ::Brask::Tezra::Rewards::RewardPtr CreateGemReward(int32_t amount);

private:
    std::shared_ptr<::Brask::Tezra::Rewards::Mapping::RewardMapper> m_rewardMapper;
    std::shared_ptr<::Brask::Tezra::Rewards::IRewardFactoryProvider> m_rewardFactoryProvider;
};

}  // namespace Brask::Tezra::SeasonPass::Quests
