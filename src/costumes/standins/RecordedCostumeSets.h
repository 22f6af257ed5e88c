#pragma once
// The local player's costume controller as the player state and the slingshot read it, until the
// costumes subsystem replaces it with the controller over the costume manifest. Without the
// manifest the only sets known are those the costume section records as rewarded (a set is
// recorded once its entire basic set is owned), so those are answered as every set, every
// available basic set, owned and counting for slingshot upgrades. The rebuild after a merge then
// writes back the same list instead of emptying a saved player's record.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "player/ports/costumes/CostumeSlingshotServices.h"

namespace Brask::Tezra::Costumes {

class RecordedCostumeSets final : public ICostumeSetController {
public:
    using Interfaces = std::tuple<ICostumeSetController>;
    using Dependencies =
        std::tuple<std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentCostumeData>>>;

    explicit RecordedCostumeSets(
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentCostumeData>> costumeData);

    std::vector<std::string> GetAllSetsCloned() override { return RecordedSets(); }
    std::vector<std::string> GetAllAvailableBasicSets() override { return RecordedSets(); }
    bool HatSetIsIncludedForSlingshotUpgrades(const std::string& setId) override { return IsRecorded(setId); }
    // The section is read at each call, so a replaced document needs nothing here.
    void OnPlayerDataReset() override {}
    bool IsEntireBasicSetOwned(const std::string& setId) override { return IsRecorded(setId); }
    int32_t GetCompletedSetsCount() override { return static_cast<int32_t>(RecordedSets().size()); }

private:
    // The text entries of "SetsReceivedRewardFor", in order, each once.
    std::vector<std::string> RecordedSets() const;
    bool IsRecorded(const std::string& setId) const;

    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentCostumeData>> m_costumeData;
};

}  // namespace Brask::Tezra::Costumes
