#pragma once
// Builds the rewards of a fresh wheel of fortune and picks the slot each spin lands on. The wheel
// has NumberOfItems slots, one of them the jackpot (drawn from the jackpot set, at a random
// place); the others come from the reward sets chosen by drop rate. The slots are then arranged
// so that like rewards rarely sit side by side: the best of 50 random orders, by EvaluateOrder.
//
// Keeps no state between calls: every operation reads the configuration anew and creates rewards
// through the reward factory of the moment. Every draw goes through the injected random source
// (integers in [a, b)).
//
// Failures: a drop rate or jackpot set that names no set raises KeyNotFoundException
// "WheelOfFortuneController: Reward set <id> not defined"; a drawn row whose "RewardType" names
// no reward type or whose "Amount" is not a 32-bit integer raises (FormatException,
// InvalidCastException or NullReferenceException); so does a roll past drop rates that sum to less
// than 100. Empty sets, unknown reward types and drop rates that do not sum to 100 are only
// logged as errors, and generation goes on.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "events/currency/wheels/RewardWithTier.h"
#include "player/sections/events/currency/config/WheelOfFortuneConfiguration.h"

namespace Brask::Tezra::Commons::Stagebind {
class IRandom;
}
namespace Brask::Tezra::Rewards {
class IRewardFactoryProvider;
}

namespace Brask::Tezra::Events::Currency::Wheels {

class WheelOfFortuneController {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<WheelOfFortuneConfiguration>;

    // The engine's shared random source when `random` is null.
    WheelOfFortuneController(std::shared_ptr<ConfigurationProvider> configuration,
                             std::shared_ptr<Rewards::IRewardFactoryProvider> rewardFactory,
                             std::shared_ptr<Commons::Stagebind::IRandom> random = nullptr);

    // NumberOfItems slots in display order; the jackpot alone for 1 or less.
    std::vector<RewardWithTier> GenerateRewards();
    // The index of the slot a spin lands on: the jackpot with its chance, else every other slot
    // alike. A wheel with no jackpot draws over all slots; a wheel of the jackpot alone always
    // lands on it. ArgumentException for an empty list.
    int32_t SelectReward(const std::vector<RewardWithTier>& rewards);
    int32_t JackpotChancePercent();

    // Logs what is wrong with the drop rates and their sets; raises only for a missing set.
    void ValidateConfig();
    Configuration::GachaRewardSetWithTier GetRewardSet(const std::string& identifier);
    RewardWithTier GenerateRewardFromSet(const Configuration::GachaRewardSetWithTier& set, bool isJackpot);
    // One ordinary slot, from the set the drop-rate roll names.
    RewardWithTier GenerateReward();
    // The lowest-scoring of 50 orders, the first met on a tie; `rewards` is left shuffled.
    std::vector<RewardWithTier> AdjustRewardOrder(std::vector<RewardWithTier>& rewards);
    // Neighbours around the wheel (the last slot neighbours the first) with equal tiers, plus
    // those with equal reward types; lower is better.
    static int32_t EvaluateOrder(const std::vector<RewardWithTier>& rewards);
    // Swaps each position with one drawn from the whole list.
    static void RandomizeOrder(std::vector<RewardWithTier>& rewards, Commons::Stagebind::IRandom& random);

private:
    std::shared_ptr<ConfigurationProvider> m_configuration;
    std::shared_ptr<Rewards::IRewardFactoryProvider> m_rewardFactory;
    std::shared_ptr<Commons::Stagebind::IRandom> m_random;
};

}  // namespace Brask::Tezra::Events::Currency::Wheels
