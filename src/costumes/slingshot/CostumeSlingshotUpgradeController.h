#pragma once
// The slingshot upgrades that costume evolutions give. Stand-in of the costumes subsystem,
// which brings the evolution controller over the released costumes (claiming upgrades as sets
// evolve): until then no upgrade is claimed here, and the count is the sum of the upgrades the
// player's costume section records as claimed ("ClaimedCostumeEvolutionUpgrades", costume set id
// to count; entries that are no count of at least 0 count nothing). Registered by the run's
// slingshot installer.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <tuple>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "player/ports/costumes/CostumeSlingshotServices.h"

namespace Brask::Tezra::Costumes {

class CostumeSlingshotUpgradeController final : public ICostumeSlingshotUpgradeController {
public:
    using Interfaces = std::tuple<ICostumeSlingshotUpgradeController>;
    using Dependencies =
        std::tuple<std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentCostumeData>>>;

    explicit CostumeSlingshotUpgradeController(
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentCostumeData>> costumeData);

    int32_t EvolutionUpgradesCount() override;

private:
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentCostumeData>> m_costumeData;
};

}  // namespace Brask::Tezra::Costumes
