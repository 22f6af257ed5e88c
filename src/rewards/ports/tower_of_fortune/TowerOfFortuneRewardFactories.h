#pragma once
// The jackpot egg shards reward and its inner reward factory. Shards are collected while the
// shards event runs; every full set of shards turns into a jackpot egg, handed out right after
// the shards. Owned by the Tower of Fortune, which takes these classes over and implements the
// shards inventory (the stand-in answers that no shards event runs).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "rewards/core/IReward.h"
#include "rewards/ui/LocalizedRewardFactoryBase.h"

namespace Brask::Tezra::RezidEdUrereru {

// The shards event's inventory as the reward reaches it (through the service locator).
class IJackpotEggShardsInventoryHandler {
public:
    virtual ~IJackpotEggShardsInventoryHandler() = default;
    // Whether a shards event is running (grace period included).
    virtual bool IsEventRunning() = 0;
    // The shards one egg takes.
    virtual int32_t GetShardsThreshold() = 0;
    // The shards stored towards the next egg.
    virtual int32_t GetCurrentShards() = 0;
    // Stores the shards, registers one jackpot egg reward per full set right after this reward,
    // and answers the number of eggs.
    virtual int32_t ConsumeShards(int32_t amount, Rewards::RewardSourceInfoPtr rewardSourceInfo) = 0;
};

class JackpotEggShardsReward final : public Rewards::IReward,
                                     public Rewards::IRewardConsumableBySystem,
                                     public std::enable_shared_from_this<JackpotEggShardsReward> {
public:
    JackpotEggShardsReward(int32_t amount, std::string rewardName,
                           std::shared_ptr<IJackpotEggShardsInventoryHandler> inventoryHandler);

    Rewards::RewardModels::RewardType RewardType() const override;
    int32_t Amount() const override { return m_amount; }
    std::string RewardName() const override { return m_rewardName; }
    std::string RewardDescription() const override { return ""; }
    std::string RewardArtId() const override { return "JackpotEggShards"; }
    Rewards::RewardData ToDictionary() const override;
    // Without a running shards event nothing is stored and `onConsume` is not called.
    void Consume(Rewards::RewardSourceInfoPtr rewardSourceInfo,
                 std::function<void(Rewards::RewardPtr, bool)> onConsume) override;

    // The handout's figures, 0 until consumed.
    int32_t PreviousAmount = 0;
    int32_t CurrentAmount = 0;
    int32_t ShardsThreshold = 0;
    int32_t ReceivedEggs = 0;

private:
    int32_t m_amount;
    std::string m_rewardName;
    std::shared_ptr<IJackpotEggShardsInventoryHandler> m_inventoryHandler;
};

// Reads only the amount; the inventory comes from the service locator.
class JackpotEggShardsRewardFactory final : public Rewards::UI::LocalizedRewardFactoryBase {
public:
    static constexpr const char* REWARD_NAME = "JackpotEggShards-Name";

    explicit JackpotEggShardsRewardFactory(
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter);

private:
    Rewards::RewardPtr Build(int32_t amount, const Rewards::RewardData& data) override;
};

}  // namespace Brask::Tezra::RezidEdUrereru
