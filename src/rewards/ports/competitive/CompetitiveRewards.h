#pragma once
// What the inner reward factories use of the competitive modes: the extra
// card rewards' controller and inventory, the extra-card sprites and the eagle
// coin reward. Owned by the
// competitive modes subsystem, which implements these and takes the
// declarations over.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "rewards/core/IReward.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::Competitive {

using ExtraCardSource = GameServer::Common::Models::Rewards::ExtraCardSource;

// Decides what an extra card reward becomes; also the inventory the extra
// card rewards write to.
class IExtraCardRewardController {
public:
    virtual ~IExtraCardRewardController() = default;
    // Adds one extra card of the bird from that source to the inventory.
    virtual void AddExtraCard(const std::string& birdIdentifier, ExtraCardSource source) = 0;
    // A rule-breaking event replaces the daily-challenge and panic extra cards.
    virtual bool IsReplaceableForDcGrxRuleBreakingEvent(ExtraCardSource source) = 0;
    virtual bool IsAqbExtraCardRewardAvailable(ExtraCardSource source, const Rewards::RewardData& rewardData) = 0;
    // The reward data given instead when no bootcamp extra card is available.
    virtual Rewards::RewardData GetAqbExtraCardRewardReplacement(ExtraCardSource source) = 0;
    // The bird the extra card is for.
    virtual std::string GetExtraCardIdentity(ExtraCardSource source, const Rewards::RewardData& rewardData) = 0;
};

// The extra-card sprite of each bird.
class IExtraCardSpriteHelper {
public:
    virtual ~IExtraCardSpriteHelper() = default;
    // Empty (logged) for a bird without an extra-card sprite.
    virtual std::string GetSpriteNameByIdentifier(const std::string& identifier) = 0;
};

// Builds the eagle coin reward (its class belongs to the competitive modes).
class IEagleCoinRewardClass {
public:
    virtual ~IEagleCoinRewardClass() = default;
    virtual Rewards::RewardPtr Create(int32_t amount, std::optional<int32_t> coinRushMultiplier,
                                      GameServer::Common::Models::Rewards::RewardSource rewardSource) = 0;
};

}  // namespace Brask::Tezra::Competitive
