/*
 * Holds the shared default parts of rewards: the search for a merge partner, the five plain fields
 * with their data form, and the texts that describe a season pass source.
 */
#include "rewards/core/IReward.h"

#include "rewards/core/RewardRecords.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Rewards {

// Null entries are skipped, and nothing excludes this reward itself when the list holds it.
bool IReward::TryFindStackable(const RewardList& rewards, RewardPtr& stackableReward) const {
    for (const RewardPtr& reward : rewards) {
        if (reward && reward->RewardType() == RewardType()) {
            stackableReward = reward;
            return true;
        }
    }
    // Clears the output, so that a pointer the caller held before does not survive a miss.
    stackableReward = nullptr;
    return false;
}

BaseReward::BaseReward(RewardModels::RewardType rewardType, int32_t amount, std::string rewardName,
                       std::string rewardDescription, std::string rewardArtId)
    : m_rewardType(rewardType),
      m_amount(amount),
      m_rewardName(std::move(rewardName)),
      m_rewardDescription(std::move(rewardDescription)),
      m_rewardArtId(std::move(rewardArtId)) {}

RewardData BaseReward::ToDictionary() const {
    RewardData data;
    data.insert_or_assign(RewardDataKeys::RewardType, Box(m_rewardType));
    data.insert_or_assign(RewardDataKeys::Amount, Box(m_amount));
    return data;
}

// Tier 12 with isPremium true gives the details "12" and the context "paid".
SeasonPassRewardSource::SeasonPassRewardSource(RewardModels::RewardSource source, int32_t tier, bool isPremium)
    : m_source(source),
      m_details(Runtime::Format(Runtime::CultureInfo::InvariantCulture(), "{0}", tier)),
      m_context(isPremium ? "paid" : "free") {}

}  // namespace Brask::Tezra::Rewards
