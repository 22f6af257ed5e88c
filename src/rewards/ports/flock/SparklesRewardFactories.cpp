/*
 * Turns reward data into a sparkles reward and the reward back into data under the same two id
 * keys. The factory hands its localization adapter to each reward it builds, which uses it once,
 * while being constructed.
 */
#include "rewards/ports/flock/SparklesRewardFactories.h"

namespace Brask::Tezra::Flock {

using Rewards::Box;
using Rewards::RewardData;
using Rewards::RewardModels::RewardType;

// The adapter must not be null: the name is looked up here and kept as text, so a later change of
// language does not reach an existing reward.
SparklesReward::SparklesReward(
    std::string birdId, std::string packName,
    const std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>& localizationAdapter)
    : m_birdId(std::move(birdId)),
      m_packName(std::move(packName)),
      m_rewardName(localizationAdapter->Get("SeasonPass-Purchase-Popup-SparklePack-Subtitle")) {}

RewardType SparklesReward::RewardType() const { return RewardType::Sparkles; }

RewardData SparklesReward::ToDictionary() const {
    RewardData data;
    data.insert_or_assign(Rewards::RewardDataKeys::RewardType, Box(RewardType::Sparkles));
    data.insert_or_assign(Rewards::RewardDataKeys::Amount, Box(int32_t{1}));
    data.insert_or_assign("BirdId", Box(m_birdId));
    data.insert_or_assign("PackName", Box(m_packName));
    return data;
}

SparklesRewardFactory::SparklesRewardFactory(
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter)
    : LocalizedRewardFactoryBase(RewardType::Sparkles, std::move(localizationAdapter)) {}

Rewards::RewardPtr SparklesRewardFactory::Build(int32_t, const Rewards::RewardData& data) {
    // Unlike a lookup with a default, at() throws on a missing key, so no reward with a missing id
    // is built.
    return std::make_shared<SparklesReward>(Rewards::ValueText(data.at("BirdId")),
                                            Rewards::ValueText(data.at("PackName")), m_localizationAdapter);
}

}  // namespace Brask::Tezra::Flock
