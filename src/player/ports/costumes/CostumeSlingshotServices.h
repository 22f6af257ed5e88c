#pragma once
// What the player state uses of the costumes subsystem, which itself uses the player state
// and implements these: the costume controller's sets and counts (and its reset after the
// document was merged), the slingshot upgrades that claimed evolutions give, and the manifest
// that builds both for another player and that the reward model asks which hat parts it holds.
// Declared here in the owner's namespace; the owner takes them over. The reward model's view of
// the costume controller is ICostumeController, the UI's IEquippedCostumeProvider.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Player {
class TEZRAUser;
}

namespace Brask::Tezra::Costumes {

class PersistentCostumeData;

// One player's costume controller as the slingshot and the player set-up read it.
class ICostumeSetController {
public:
    virtual ~ICostumeSetController() = default;
    // The ids of every costume set, a copy of the manifest's list.
    virtual std::vector<std::string> GetAllSetIds() = 0;
    // The ids of the basic sets that can be had.
    virtual std::vector<std::string> GetAllAvailableBasicSetIds() = 0;
    virtual bool HatSetIsIncludedForSlingshotUpgrades(const std::string& setId) = 0;
    // The player's document was replaced (a merge at set-up).
    virtual void OnPlayerDataReset() = 0;
    // The inventory: whether every hat of the set's basic tier is owned, and how many sets are.
    virtual bool IsEntireBasicSetOwned(const std::string& setId) = 0;
    virtual int32_t GetCompletedSetsCount() = 0;
};

// Counts the slingshot upgrades of the costume evolutions a player claimed.
class ICostumeSlingshotUpgradeController {
public:
    virtual ~ICostumeSlingshotUpgradeController() = default;
    virtual int32_t EvolutionUpgradesCount() = 0;
};

// The costume manifest: builds the costume controllers of players other than the local one,
// and says which hat parts it holds.
class ICostumeManifestController {
public:
    virtual ~ICostumeManifestController() = default;
    virtual bool ContainsBirdIdInManifest(const CostumePartId& partId) = 0;
    // The birds the set's basic entry has parts for; none for a set not in the library.
    virtual std::vector<std::string> GetBirdIdsInManifest(const std::string& hatSetId) = 0;
    virtual std::shared_ptr<ICostumeSetController> CreateCostumeController(const Player::TEZRAUser& user) = 0;
    // The evolution controller over one player's costume data (with the released costumes and
    // the bird ids), and the slingshot upgrade controller over it.
    virtual std::shared_ptr<ICostumeSlingshotUpgradeController> CreateSlingshotUpgradeController(
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentCostumeData>> costumeData) = 0;
};

}  // namespace Brask::Tezra::Costumes
