#pragma once
// Whether the hat shop may sell a part's next evolution for black pearls, and for how many: the
// costume section's tiers with direct purchase decide the price, the player's owned tiers and the
// set's highest released tier whether it may be bought, and the core birds' parts of the set
// whether it is open yet. Reads everything at each call.
//
// Main thread only.

#include <memory>
#include <string>

#include "costumes/evolution/purchase/IEvolutionDirectPurchase.h"

namespace Brask::Tezra::Costumes {
class ICostumeInventoryController;
class IEvolutionController;
}  // namespace Brask::Tezra::Costumes
namespace Brask::Tezra::Flock {
struct CostumeConfiguration;
}
namespace Brask::Tezra::Player {
class IGameDataProvider;
}
namespace Brask::Tezra::GameServer::Common::Models::Costumes {
class IBirdIdRepository;
}

namespace Brask::Tezra::Costumes::Evolution {

class EvolutionDirectPurchaseDataProvider final : public IEvolutionDirectPurchaseDataProvider {
public:
    using CostumeEvolutionTier = ::Brask::Tezra::GameServer::Common::Models::Costumes::CostumeEvolutionTier;

    // ArgumentNullException for a missing collaborator. The costume section is read from the master
    // data at each call (its built-in defaults while the master data has none).
    EvolutionDirectPurchaseDataProvider(
        std::shared_ptr<ICostumeInventoryController> costumeController,
        std::shared_ptr<::Brask::Tezra::Player::IGameDataProvider> masterData,
        std::shared_ptr<IEvolutionController> evolutionController,
        std::shared_ptr<::Brask::Tezra::GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds);

    EvolutionDirectPurchaseAvailability GetPurchaseAvailability(const CostumePartId& part) const override;
    CostumeEvolutionTier GetRequiredEvolutionLevelForNextEvolution(const CostumePartId& part) const override;
    // A configured price below 0 is refused with InvalidOperationException (and an error line):
    // spending it would credit pearls.
    int32_t GetPrice(const CostumePartId& part) const override;
    bool IsDirectPurchaseAvailable(const std::string& costumeId) const override;

    // Every core bird owns its part of the set at the tier or higher.
    bool AllSetIsUpgraded(const std::string& setId, CostumeEvolutionTier tier) const;

private:
    std::shared_ptr<const ::Brask::Tezra::Flock::CostumeConfiguration> Configuration() const;

    std::shared_ptr<ICostumeInventoryController> m_costumeController;
    std::shared_ptr<::Brask::Tezra::Player::IGameDataProvider> m_masterData;
    std::shared_ptr<IEvolutionController> m_evolutionController;
    std::shared_ptr<::Brask::Tezra::GameServer::Common::Models::Costumes::IBirdIdRepository> m_birdIds;
};

}  // namespace Brask::Tezra::Costumes::Evolution
