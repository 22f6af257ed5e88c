#pragma once
// How the reveal sequence rates the hats a costume chest roll gave: the visual tier of each hat
// (which bird flight, which effect) and whether it belongs to a featured set of the event.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/Enum.h"
#include "server/client/gateway/EventClients.h"
#include "server/model/costumes/CostumeId.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {
class CostumeChestEventConfiguration;
}
namespace Brask::Tezra::Costumes {
class CostumeTierController;
}

namespace Brask::Tezra::CostumeChest {

// The hats of one roll in the server's order.
using CostumeChestRolls = std::vector<Gateway::Clients::CostumeChestEventRollResult>;

// The visual tier of a rolled hat; the pre-reveal's bird trigger and clip carry its number.
enum class RewardTier : int32_t { Default = 1, Magical = 2, ExoticTier1 = 3, ExoticTier2 = 4, ExoticTier3 = 5 };
TEZRA_ENUM(RewardTier, Default, Magical, ExoticTier1, ExoticTier2, ExoticTier3)

class RewardEvaluator {
public:
    using CostumeId = GameServer::Common::Models::Costumes::CostumeId;

    // ArgumentNullException for a missing configuration or tier controller.
    RewardEvaluator(
        std::shared_ptr<const GameServer::Common::Models::Events::CostumeChestEventConfiguration> configuration,
        std::shared_ptr<Costumes::CostumeTierController> tierController);

    // A featured set of the event has the costume's set id (its bird list is not read).
    bool IsCostumeFeatured(const CostumeId& costumeId) const;
    bool IsAnyCostumeFeatured(const CostumeChestRolls& rolls) const;
    // Exotic sets by evolution tier (ExoticTier1 to 3), Magical sets Magical, every other set Default.
    RewardTier GetRewardTier(const CostumeId& costumeId) const;
    // The highest tier of the rolls; ArgumentException for no rolls.
    RewardTier GetBestRewardTier(const CostumeChestRolls& rolls) const;

private:
    std::shared_ptr<const GameServer::Common::Models::Events::CostumeChestEventConfiguration> m_configuration;
    std::shared_ptr<Costumes::CostumeTierController> m_tierController;
};

class RewardEvaluatorFactory {
public:
    RewardEvaluatorFactory(
        std::shared_ptr<const GameServer::Common::Models::Events::CostumeChestEventConfiguration> configuration,
        std::shared_ptr<Costumes::CostumeTierController> tierController);

    std::shared_ptr<RewardEvaluator> Create() const;

private:
    std::shared_ptr<const GameServer::Common::Models::Events::CostumeChestEventConfiguration> m_configuration;
    std::shared_ptr<Costumes::CostumeTierController> m_tierController;
};

}  // namespace Brask::Tezra::CostumeChest
