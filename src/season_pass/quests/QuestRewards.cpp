/*
 * Assembles the reward list of a quest from its blueprint and its season. The lookup by id
 * delegates to the overload that takes a quest, so the gem bonus is decided in one place. The
 * mapper makes the quest's own reward and the reward factory makes the gems, both with the season
 * pass as their source.
 */
#include "season_pass/quests/QuestRewards.h"

#include <utility>

#include "rewards/core/RewardServiceProviders.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/Exception.h"
#include "server/model/rewards/RewardSource.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::SeasonPass::Quests {

namespace RewardModels = ::Brask::Tezra::GameServer::Common::Models::Rewards;
using ::Brask::Tezra::Rewards::RewardList;
using ::Brask::Tezra::Rewards::RewardPtr;

QuestRewardsProvider::QuestRewardsProvider(
    std::shared_ptr<::Brask::Tezra::Rewards::Mapping::RewardMapper> rewardMapper,
    std::shared_ptr<::Brask::Tezra::Rewards::IRewardFactoryProvider> rewardFactoryProvider)
    : m_rewardMapper(std::move(rewardMapper)), m_rewardFactoryProvider(std::move(rewardFactoryProvider)) {}

// The quest's own reward comes first and the gems, if any, last.
RewardList QuestRewardsProvider::GetRewards(const Blueprints::SeasonPassQuestBlueprint& quest,
                                            const Blueprints::SeasonPassBlueprint& season) {
    RewardList rewards{m_rewardMapper->Map(quest.RewardQuantity, RewardModels::RewardSource::SeasonPass)};
    if (IsCompleteAllDailyQuestAction(quest) && HasGemRewards(season))
        rewards.push_back(CreateGemReward(season.GemRewardCompleteAllDailyQuests));
    return rewards;
}

// An unknown id gives an empty list, not an error. The loop does not stop at the first match, so
// quests sharing an id all contribute.
RewardList QuestRewardsProvider::GetRewards(const Blueprints::SeasonPassBlueprint& season,
                                            const Runtime::Guid& questId) {
    RewardList rewards;
    for (const auto& quest : season.Quests) {
        if (quest.Id() != questId) continue;
        for (auto& reward : GetRewards(quest, season)) rewards.push_back(std::move(reward));
    }
    return rewards;
}

// Zero or a negative amount means no bonus, so GetRewards never asks for a gem reward of such an
// amount.
bool QuestRewardsProvider::HasGemRewards(const Blueprints::SeasonPassBlueprint& season) {
    return season.GemRewardCompleteAllDailyQuests > 0;
}

bool QuestRewardsProvider::IsCompleteAllDailyQuestAction(const Blueprints::SeasonPassQuestBlueprint& quest) {
    return quest.GameActionId == "CompleteAllDailyQuests";
}

// The factory is fetched at each call, and a missing provider and a provider without a factory end
// in the same exception.
RewardPtr QuestRewardsProvider::CreateGemReward(int32_t amount) {
    auto factory = m_rewardFactoryProvider ? m_rewardFactoryProvider->Get() : nullptr;
    if (!factory) throw Runtime::InvalidOperationException("No reward factory is registered");
    return factory->CreateRewardIgnoringEventCurrencyReplacements(RewardModels::RewardType::HardCurrency, amount,
                                                                  RewardModels::RewardSource::SeasonPass);
}

}  // namespace Brask::Tezra::SeasonPass::Quests
