#pragma once
// The offer rules' view of the running game: the player's progress, wallet and collection, the
// saga energy, the level catalogue, the costumes, the hatchling and the random source. A missing
// optional collaborator answers so that the rule reading it holds the offer back (energy: the
// smallest integer, as with the energy feature off).
//
// Main thread only.

#include <memory>

#include "store/offers/OfferController.h"

namespace Brask::Tezra::Player {
class PlayerController;
}
namespace Brask::Tezra::Levels {
class ILevelInfoProvider;
}
namespace Brask::Tezra::Saga {
class IEnergyProvider;
}
namespace Brask::Tezra::Costumes {
class IReadOnlyCostumeInventoryController;
class IEvolutionController;
}  // namespace Brask::Tezra::Costumes
namespace Brask::Tezra::Commons::Stagebind {
class IRandom;
}

namespace Brask::Tezra::Offers {

class IOfferCostumeTiers;
class IHatchlingStarvingStatus;

class OfferRuleSources final : public IOfferRuleSources {
public:
    struct Services {
        std::shared_ptr<Player::PlayerController> Player;
        std::shared_ptr<Levels::ILevelInfoProvider> LevelInfo;
        std::shared_ptr<Saga::IEnergyProvider> Energy;
        std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> CostumeInventory;
        std::shared_ptr<Costumes::IEvolutionController> Evolutions;
        std::shared_ptr<IOfferCostumeTiers> CostumeTiers;
        std::shared_ptr<IHatchlingStarvingStatus> Hatchling;
        std::shared_ptr<Commons::Stagebind::IRandom> Random;
    };

    // ArgumentNullException without a player controller or a random source.
    explicit OfferRuleSources(Services services);

    int32_t LastLevelUnlocked() override;
    int32_t CurrentStarRank() override;
    int32_t TotalTimesWatchedVideoAd() override;
    bool HasReceivedPrivateProfile() override;
    bool AllowedOnRunningPlatform(Bootstrap::PlatformAvailability platforms) override;
    bool AllButOnePartOwned(int32_t costumeTier) override;
    bool HasCoreBirdCard(const std::string& birdName) override;
    bool IsHatchlingStarving() override;
    bool IsPartOwned(const Costumes::CostumePartId& part) override;
    bool IsMaxEvolutionOwned(const Costumes::CostumePartId& part) override;
    int32_t Gems() override;
    int32_t CurrentEnergy() override;
    bool HasBirdKey(int32_t levelNumber) override;
    bool IsBossLevel(int32_t levelNumber) override;
    bool IsLastLevelInChapter(int32_t levelNumber) override;
    int32_t RollPercent() override;

private:
    Services m_services;
};

}  // namespace Brask::Tezra::Offers
