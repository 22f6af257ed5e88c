/*
 * Turns an amount into a season points reward or a season-pass ticket, with texts looked up when
 * the reward is built, and writes the points reward out as keyed data. A points reward starts at 0
 * points, tier 0 and no thresholds until AddToDictionary sets them, so that call has to come
 * before ToDictionary for the data to carry the player's place. The ticket needs no such state and
 * is a plain BaseReward.
 */
#include "rewards/ports/season_pass/SeasonPassRewardFactories.h"

#include "runtime/text/CultureInfo.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::SeasonPass {

using Rewards::Box;
using Rewards::RewardData;
using Rewards::RewardModels::RewardType;

SeasonPassPointsReward::SeasonPassPointsReward(int32_t amount, std::string rewardName, std::string rewardDescription,
                                               std::string rewardArtId)
    : m_amount(amount),
      m_rewardName(std::move(rewardName)),
      m_rewardDescription(std::move(rewardDescription)),
      m_rewardArtId(std::move(rewardArtId)) {}

RewardType SeasonPassPointsReward::RewardType() const { return RewardType::SeasonPassPoints; }

RewardData SeasonPassPointsReward::ToDictionary() const {
    RewardData nextTiers;
    for (const auto& [position, points] : m_nextTiers) {
        // The invariant culture keeps the key the same whatever the player's language: position 0
        // with 100 points is stored as "0" -> 100.
        nextTiers.insert_or_assign(Runtime::Format(Runtime::CultureInfo::InvariantCulture(), "{0}", position),
                                   Box(points));
    }
    RewardData data;
    data.insert_or_assign(Rewards::RewardDataKeys::RewardType, Box(RewardType::SeasonPassPoints));
    data.insert_or_assign(Rewards::RewardDataKeys::Amount, Box(m_amount));
    data.insert_or_assign("CurrentSeasonPoints", Box(m_currentSeasonPoints));
    data.insert_or_assign("CurrentTier", Box(m_currentTier));
    // Only the local copy is moved away; m_nextTiers stays intact, so the data can be written
    // again.
    data.insert_or_assign("NextTiers", Box(std::move(nextTiers)));
    return data;
}

void SeasonPassPointsReward::AddToDictionary(int32_t currentSeasonPoints, int32_t currentTier,
                                             std::map<int32_t, int32_t> nextTiers) {
    m_currentSeasonPoints = currentSeasonPoints;
    m_currentTier = currentTier;
    // Replaces the whole map, so thresholds from an earlier call do not linger.
    m_nextTiers = std::move(nextTiers);
}

SeasonPassPointsRewardFactory::SeasonPassPointsRewardFactory(
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter)
    : LocalizedRewardFactoryBase(RewardType::SeasonPassPoints, std::move(localizationAdapter)) {}

Rewards::RewardPtr SeasonPassPointsRewardFactory::Build(int32_t amount, const Rewards::RewardData&) {
    // The amount is formatted into the description once, here; the reward keeps the finished text.
    return std::make_shared<SeasonPassPointsReward>(amount, m_localizationAdapter->Get(SINGULAR_NAME_KEY),
                                                    m_localizationAdapter->Format(DESCRIPTION_KEY, {amount}),
                                                    REWARD_ART_ID);
}

SeasonPassTicketRewardFactory::SeasonPassTicketRewardFactory(
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter)
    : LocalizedRewardFactoryBase(RewardType::SeasonPass, std::move(localizationAdapter)) {}

Rewards::RewardPtr SeasonPassTicketRewardFactory::Build(int32_t amount, const Rewards::RewardData&) {
    // Shares its name key with the points reward, so type and art id tell the two apart; the
    // description is left empty.
    return std::make_shared<Rewards::BaseReward>(RewardType::SeasonPass, amount,
                                                 m_localizationAdapter->Get(SINGULAR_NAME_KEY), "", REWARD_ART_ID);
}

}  // namespace Brask::Tezra::SeasonPass
