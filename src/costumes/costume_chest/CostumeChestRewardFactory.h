#pragma once
// Turns the server's roll results into rewards: the hat, its evolution, or the hat coins the
// server gave when the roll repeats a hat the player has (or one rolled in the same roll).
// Ownership is read as it stands before the roll's rewards are applied.
//
// Main thread only.

#include <memory>

#include "costumes/costume_chest/reveal/RewardEvaluator.h"
#include "rewards/core/IReward.h"

namespace Brask::Tezra::Rewards {
class IRewardFactory;
}
namespace Brask::Tezra::Costumes {
class IEvolutionController;
class IReadOnlyCostumeInventoryController;
}  // namespace Brask::Tezra::Costumes

namespace Brask::Tezra::CostumeChest {

class RewardFactory {
public:
    // Every service is required (ArgumentNullException naming it).
    RewardFactory(std::shared_ptr<Costumes::IEvolutionController> evolutionController,
                  std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> costumeController,
                  std::shared_ptr<Rewards::IRewardFactory> rewardFactory);

    // One reward per result, in the results' order: DuplicateCostumeCoins for a duplicate, else
    // Costume (Basic) or CostumeEvolution (Upgraded, Final), source CostumeChest.
    // ArgumentOutOfRangeException for a non-duplicate of another tier.
    Rewards::RewardList Create(const CostumeChestRolls& results);
    Rewards::RewardPtr Create(const Gateway::Clients::CostumeChestEventRollResult& result,
                              const CostumeChestRolls& results);

private:
    bool IsDuplicate(const Gateway::Clients::CostumeChestEventRollResult& result, const CostumeChestRolls& results);

    std::shared_ptr<Costumes::IEvolutionController> m_evolutionController;
    std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> m_costumeController;
    std::shared_ptr<Rewards::IRewardFactory> m_rewardFactory;
};

}  // namespace Brask::Tezra::CostumeChest
