#pragma once
// The tower's reward maker and its two helpers: the bird that receives a feathers reward, and the
// black pearls given instead of a costume the player already owns.
//
// Amounts are worked out in single precision, each conversion to an integer dropping the fraction
// (this file's unit is built without floating-point contraction, so every platform rounds alike).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "rewards/core/IReward.h"
#include "rewards/core/RewardData.h"
#include "runtime/tasks/Fwd.h"
#include "tower_of_fortune/data_driven/rewards/ITowerRewardFactory.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Costumes {
class ICostumeControllerScoreMultiplier;
}
namespace Brask::Tezra::Flock {
struct CostumeConfiguration;
}
namespace Brask::Tezra::Player {
class IGameCardAvailabilityEvaluator;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
}
namespace Brask::Tezra::Rewards::Mapping {
class ResourceMapper;
}

namespace Brask::Tezra::RezidEdUrereru {

struct RezidEdUrereruConfiguration;

// The bird a tower feathers reward goes to: none named, so the reward system picks one.
class FeatherRewardBirdSelector {
public:
    FeatherRewardBirdSelector(std::shared_ptr<Player::IGameCardAvailabilityEvaluator> cardAvailability,
                              std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);

    // Always the empty text.
    std::string GetBirdToGiveFeathersTo() const;

private:
    // Held for a choice by collection or by day; neither is asked today.
    [[maybe_unused]] std::shared_ptr<Player::IGameCardAvailabilityEvaluator> m_cardAvailability;
    [[maybe_unused]] std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
};

class TowerRewardFactory final : public ITowerRewardFactory {
public:
    using Interfaces = std::tuple<ITowerRewardFactory>;

    TowerRewardFactory(std::shared_ptr<RezidEdUrereruConfiguration> configuration,
                       std::shared_ptr<FeatherRewardBirdSelector> featherBirdSelector,
                       std::shared_ptr<Player::IGameCardAvailabilityEvaluator> cardAvailability,
                       std::shared_ptr<Rewards::IRewardFactory> rewardFactory,
                       std::shared_ptr<Rewards::Mapping::ResourceMapper> resourceMapper);

    Runtime::Task<Rewards::RewardPtr> CreateRewardAsync(std::string resourceId, int32_t amount) override;
    Rewards::RewardPtr CreateReward(Rewards::RewardModels::RewardType type, int32_t amount,
                                    const Rewards::RewardData& metadata) override;
    Rewards::RewardPtr CreateReward(Rewards::RewardModels::RewardType type, int32_t amount,
                                    Commons::System::IRandom& random) override;
    Rewards::RewardPtr CreateReward(Rewards::RewardModels::RewardType type, bool bestReward,
                                    float averageCostToPassPreviousFloor, Commons::System::IRandom& random) override;

    // The amount of a reward of `type` on a floor whose previous floor cost `averageCost` on
    // average: feathers and rainbow feathers by the feather price, spells by the spell cost
    // (at least 1, at most the configured most), anything else by the gem share (at least 1).
    int32_t ResolveAmount(Rewards::RewardModels::RewardType type, bool bestReward, float averageCost) const;
    int32_t ResolveSpellAmount(float averageCost, float multiplier) const;
    int32_t ResolveFeathersAmount(float averageCost, float multiplier) const;
    int32_t ResolveDefaultAmount(float averageCost, float multiplier) const;
    // At least 1.
    int32_t ApplyGlobalRewardMultiplier(float value) const;
    // One of the spells the player has, drawn from `random` in a fixed order; "Chili", with no
    // draw, when the player has none.
    std::string GetRandomSpellThatTheUserHasUnlocked(Commons::System::IRandom& random) const;

private:
    std::shared_ptr<RezidEdUrereruConfiguration> m_configuration;
    std::shared_ptr<FeatherRewardBirdSelector> m_featherBirdSelector;
    std::shared_ptr<Player::IGameCardAvailabilityEvaluator> m_cardAvailability;
    std::shared_ptr<Rewards::IRewardFactory> m_rewardFactory;
    std::shared_ptr<Rewards::Mapping::ResourceMapper> m_resourceMapper;
};

// Black pearls instead of a costume part the player owns, by the tier of the part's set.
class CostumeRewardReplacementProvider {
public:
    CostumeRewardReplacementProvider(std::shared_ptr<ITowerRewardFactory> rewardFactory,
                                     std::shared_ptr<Costumes::ICostumeControllerScoreMultiplier> scoreMultipliers,
                                     std::shared_ptr<Flock::CostumeConfiguration> costumeConfiguration);

    // The set's multiplier without events, its integer part less one, picks the payout (clamped to
    // the list; at least 1 pearl). ArgumentException for a reward that is not a costume,
    // ArgumentOutOfRangeException for an empty payout list.
    Rewards::RewardPtr CreateReplacementRewardForOwnedCostume(const Rewards::IReward& costumeReward);

private:
    std::shared_ptr<ITowerRewardFactory> m_rewardFactory;
    std::shared_ptr<Costumes::ICostumeControllerScoreMultiplier> m_scoreMultipliers;
    std::shared_ptr<Flock::CostumeConfiguration> m_costumeConfiguration;
};

}  // namespace Brask::Tezra::RezidEdUrereru
