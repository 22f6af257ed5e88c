/*
 * Describes eagle coins as a reward and works out how the coin bar counts up for one.
 * EagleCoinRewardClass::Create hands its localization adapter to each reward it makes and then
 * fills in the public multiplier and source. EagleCoinBarUpdate::Run reads that source to decide
 * whether the player record still lacks the coins.
 */
#include "competitive/bootcamp/EagleCoinReward.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "rewards/core/RewardData.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::ScoreTournament {

EagleCoinReward::EagleCoinReward(int32_t amount,
                                 std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_amount(amount), m_localization(std::move(localization)) {
    if (!m_localization) throw Runtime::ArgumentNullException("localization");
}

std::string EagleCoinReward::RewardName() const {
    return m_localization->Get(m_amount == 1 ? "Daily-Score-Challenge-Vaunty-Zevad-Coin"
                                             : "Daily-Score-Challenge-Vaunty-Zevad-Coins");
}

Rewards::RewardData EagleCoinReward::ToDictionary() const {
    Rewards::RewardData data;
    data.insert_or_assign(Rewards::RewardDataKeys::RewardType, Rewards::Box(RewardType()));
    data.insert_or_assign(Rewards::RewardDataKeys::Amount, Rewards::Box(m_amount));
    return data;
}

// The three functions are checked before the first is called, so a missing AnimateBar cannot leave
// the record changed without a count.
void EagleCoinBarUpdate::Run(const EagleCoinReward& reward) const {
    if (!EagleCoins) throw Runtime::ArgumentNullException("EagleCoins");
    if (!SetEagleCoins) throw Runtime::ArgumentNullException("SetEagleCoins");
    if (!AnimateBar) throw Runtime::ArgumentNullException("AnimateBar");
    // For sources other than the mailbox the record already holds the coins: a record of 120 and a
    // reward of 20 count from 100 to 120. A mailbox reward of 20 on a record of 100 first writes
    // 120, then counts the same way.
    int32_t coins = EagleCoins();
    if (reward.RewardSource == GameServer::Common::Models::Rewards::RewardSource::MailBox) {
        coins += reward.Amount();
        SetEagleCoins(coins);
    }
    AnimateBar(coins - reward.Amount(), coins);
}

EagleCoinRewardClass::EagleCoinRewardClass(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_localization(std::move(localization)) {
    if (!m_localization) throw Runtime::ArgumentNullException("localization");
}

Rewards::RewardPtr EagleCoinRewardClass::Create(int32_t amount, std::optional<int32_t> coinRushMultiplier,
                                                GameServer::Common::Models::Rewards::RewardSource rewardSource) {
    auto reward = std::make_shared<EagleCoinReward>(amount, m_localization);
    reward->CoinRushMultiplier = coinRushMultiplier;
    reward->RewardSource = rewardSource;
    return reward;
}

}  // namespace Brask::Tezra::ScoreTournament
