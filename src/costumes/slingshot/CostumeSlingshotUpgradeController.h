#pragma once
// The slingshot upgrades that evolving costume sets earn: a set earns one for each evolution tier
// above Basic that every bird its manifest declares has reached (so at most two), claimed one at
// a time and counted per set in the player's costume section. The automatic claim runs once per
// player: it claims as its sequence is walked and marks the section only when the walk ends, so
// an abandoned walk keeps its claims and a later one goes on.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "costumes/released/ReleasedCostumeController.h"
#include "player/ports/costumes/CostumeSlingshotServices.h"
#include "player/sections/costumes/PersistentCostumeData.h"
#include "runtime/tasks/Generator.h"
#include "server/model/costumes/CostumeId.h"

namespace Brask::Tezra::Costumes {

class EvolutionController;

class CostumeSlingshotUpgradeController final : public ICostumeSlingshotUpgradeController {
public:
    using Interfaces = std::tuple<ICostumeSlingshotUpgradeController>;
    using Dependencies =
        std::tuple<std::shared_ptr<EvolutionController>,
                   std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentCostumeData>>,
                   std::shared_ptr<IReleasedCostumeController>, std::shared_ptr<ICostumeManifestController>>;

    CostumeSlingshotUpgradeController(
        std::shared_ptr<EvolutionController> evolution,
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentCostumeData>> costumeData,
        std::shared_ptr<IReleasedCostumeController> releasedCostumes,
        std::shared_ptr<ICostumeManifestController> manifest);

    bool HasUpgradeForCostume(const std::string& costumeId);
    // A new sequence per call; empty once the automatic claim has run to its end.
    Runtime::Generator<std::string> AutoClaimEvolutionUpgrades();
    bool HasUnclaimedEvolutionUpgrades();
    int32_t EvolutionUpgradesCount() override;
    // `claimedCount` is the set's count after the call, raised or not.
    bool TryClaimUpgrade(const std::string& costumeId, int32_t& claimedCount);

private:
    GameServer::Common::Models::Costumes::CostumeEvolutionTier SetEvolution(const std::string& costumeId);
    std::vector<std::string> UnclaimedUpgrades();
    std::shared_ptr<PersistentCostumeData> Data() const;

    std::shared_ptr<EvolutionController> m_evolution;
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentCostumeData>> m_costumeData;
    std::shared_ptr<IReleasedCostumeController> m_releasedCostumes;
    std::shared_ptr<ICostumeManifestController> m_manifest;
};

}  // namespace Brask::Tezra::Costumes
