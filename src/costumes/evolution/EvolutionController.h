#pragma once
// The evolution tiers of the player's hat parts: how far a part has evolved (stored with the
// first owned-parts entry of its id, whatever its amount) and how far its set is released, and the
// upgrades. It changes the saved section in place and never saves it.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "costumes/released/ReleasedCostumeController.h"
#include "player/sections/costumes/PersistentCostumeData.h"
#include "rewards/ports/costumes/CostumeServices.h"

namespace Brask::Tezra::GameServer::Common::Models::Costumes {
class IBirdIdRepository;
}

namespace Brask::Tezra::Costumes {

class EvolutionController final : public IEvolutionController {
public:
    using Interfaces = std::tuple<IEvolutionController>;
    using Dependencies =
        std::tuple<std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentCostumeData>>,
                   std::shared_ptr<IReleasedCostumeController>,
                   std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository>>;

    EvolutionController(
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentCostumeData>> costumeData,
        std::shared_ptr<IReleasedCostumeController> releasedCostumes,
        std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds);

    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentCostumeData>> PersistentCostumeDataProvider;

    bool TryGetOwnedEvolution(const CostumePartId& part, CostumeEvolutionTier& tier) override;
    bool TryGetNextEvolution(const CostumePartId& part, CostumeEvolutionTier& nextEvolution) override;
    bool TryGetPreviousEvolution(const CostumePartId& part, CostumeEvolutionTier& previousEvolution);
    // InvalidOperationException when the part is owned at its set's highest released tier. An
    // unowned part gets an entry of amount 0 at Upgraded.
    CostumeEvolutionTier UpgradeCostumeEvolution(const CostumePartId& part) override;
    // Basic, with an error line, for a set that is not released.
    CostumeEvolutionTier GetMaxEvolutionTier(const CostumePartId& part) override;
    bool IsMaxEvolutionOwned(const CostumePartId& part) override;
    bool IsEvolutionReleased(const std::string& hatSetId, CostumeEvolutionTier tier) override;
    // How many core birds own the set's part at the tier or higher.
    int32_t GetAllOwnedEvolutionParts(const std::string& costumeId, CostumeEvolutionTier tier);
    // Gives the tiers below the target (never the target itself): a Basic part aimed at Final
    // becomes Upgraded. InvalidOperationException for a part that is not owned.
    void GiveAllPriorEvolutions(const CostumePartId& part, CostumeEvolutionTier targetTierExcluding);
    bool HasAnyEvolution(const CostumePartId& part) override;
    bool IsEvolutionOwned(const CostumePartId& part, CostumeEvolutionTier tier);

private:
    OwnedCostumePart* Find(const CostumePartId& part) const;

    std::shared_ptr<IReleasedCostumeController> m_releasedCostumes;
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> m_birdIds;
};

// "{set}_{tier}_{bird}", the analytics detail of a bought evolution.
class EvolutionAnalyticsHelper {
public:
    static std::string GetAnalyticsDetailsForPurchasedEvolution(
        const CostumePartId& part, GameServer::Common::Models::Costumes::CostumeEvolutionTier purchasedTier);
};

}  // namespace Brask::Tezra::Costumes
