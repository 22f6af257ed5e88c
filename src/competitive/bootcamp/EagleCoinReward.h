#pragma once
// Eagle coins as a reward the handout screen shows. The game server credits the coins itself
// (run scores, daily and season claims), so the reward only describes them.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "rewards/core/IReward.h"
#include "rewards/ports/competitive/CompetitiveRewards.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::ScoreTournament {

class EagleCoinReward final : public Rewards::IReward {
public:
    using RewardSourceType = GameServer::Common::Models::Rewards::RewardSource;

    // ArgumentNullException without a localization adapter.
    EagleCoinReward(int32_t amount, std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);

    Rewards::RewardModels::RewardType RewardType() const override {
        return Rewards::RewardModels::RewardType::EagleCoin;
    }
    int32_t Amount() const override { return m_amount; }
    // The localised singular name for exactly one coin, the plural one otherwise.
    std::string RewardName() const override;
    std::string RewardDescription() const override { return {}; }
    std::string RewardArtId() const override { return "EagleCoin"; }
    // {"RewardType": EagleCoin, "Amount": amount}.
    Rewards::RewardData ToDictionary() const override;

    std::optional<int32_t> CoinRushMultiplier;
    RewardSourceType RewardSource{};

private:
    int32_t m_amount;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

// The eagle-coin bar's update when the handout shows an eagle coin reward. The server has already
// credited run and claim coins to the player record; a mailbox reward is added to the record here.
struct EagleCoinBarUpdate {
    std::function<int32_t()> EagleCoins;
    std::function<void(int32_t coins)> SetEagleCoins;
    // The inventory bar "EagleCoin" counts from `from` to `to`.
    std::function<void(int32_t from, int32_t to)> AnimateBar;

    // ArgumentNullException for a missing function.
    void Run(const EagleCoinReward& reward) const;
};

// The reward factories' way to build eagle coin rewards.
class EagleCoinRewardClass final : public Competitive::IEagleCoinRewardClass {
public:
    explicit EagleCoinRewardClass(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);

    Rewards::RewardPtr Create(int32_t amount, std::optional<int32_t> coinRushMultiplier,
                              GameServer::Common::Models::Rewards::RewardSource rewardSource) override;

private:
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

}  // namespace Brask::Tezra::ScoreTournament
