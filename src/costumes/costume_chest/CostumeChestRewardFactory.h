#pragma once
// Turns the server's roll results into rewards: the hat, its evolution, or the hat coins the
// server gave when the roll repeats a hat the player has (or one rolled in the same roll).
// Ownership is read as it stands before the roll's rewards are applied.
//
// Main thread only.

#include <memory>

#include "costumes/costume_chest/CostumeChestRolls.h"
#include "rewards/core/IReward.h"

namespace Brask::Tezra::Rewards {
class IRewardFactory;
}
namespace Brask::Tezra::Costumes {
class IEvolutionController;
class IReadOnlyCostumeInventoryController;
}  // namespace Brask::Tezra::Costumes

namespace Brask::Tezra::Costumes::CostumeChest {

class RewardFactory {
public:
    // Every service is required (ArgumentNullException naming it).
    RewardFactory(std::shared_ptr<IEvolutionController> evolutionController,
                  std::shared_ptr<IReadOnlyCostumeInventoryController> costumeController,
                  std::shared_ptr<Rewards::IRewardFactory> rewardFactory);

    // One reward per result, in the results' order: DuplicateCostumeCoins for a duplicate, else
    // Costume (Basic) or CostumeEvolution (Upgraded, Final), source CostumeChest.
    // ArgumentOutOfRangeException for a non-duplicate of another tier.
    Rewards::RewardList Create(const CostumeChestEventRollResults& results);
    Rewards::RewardPtr Create(const CostumeChestEventRollResult& result, const CostumeChestEventRollResults& results);

private:
    bool IsDuplicate(const CostumeChestEventRollResult& result, const CostumeChestEventRollResults& results);

    std::shared_ptr<IEvolutionController> m_evolutionController;
    std::shared_ptr<IReadOnlyCostumeInventoryController> m_costumeController;
    std::shared_ptr<Rewards::IRewardFactory> m_rewardFactory;
};

}  // namespace Brask::Tezra::Costumes::CostumeChest
