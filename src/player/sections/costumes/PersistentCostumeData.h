#pragma once
// The player's costumes (section "PD_CostumeData", public): the owned parts, the part each bird
// wears, the sets whose completion was rewarded, the evolution upgrades claimed per set and the
// flag of the automatic claim. Keys the client does not read are kept and written back, through
// merges too.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "player/sections/costumes/OwnedCostumePart.h"
#include "runtime/OrderedDictionary.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Costumes {

class PersistentCostumeData final : public Commons::Persistence::PersistedRecord {
public:
    // Sets whose completion has been rewarded with a slingshot upgrade.
    std::vector<std::string> SetsReceivedRewardFor;
    std::vector<OwnedCostumePart> OwnedParts;
    // At most one part per bird.
    std::vector<CostumePartId> EquippedParts;
    // Costume set id to the slingshot upgrades claimed for its evolutions.
    Runtime::OrderedDictionary<std::string, int32_t> ClaimedCostumeEvolutionUpgrades;
    bool HasAutoConsumed = false;

    // A new merged copy: the larger claim counts, the local equip per bird plus the birds only the
    // remote equips, owned parts with the larger amount and tier each, the union of the rewarded
    // sets, either copy's flag, and the local kept keys plus the remote ones the local lacks.
    // Anything but a costume section as `otherObject` keeps this copy (with the other's kept keys).
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    static std::vector<CostumePartId> MergeEquippedParts(const std::vector<CostumePartId>& local,
                                                         const std::vector<CostumePartId>& remote);
    static std::vector<OwnedCostumePart> MergeOwnedParts(const std::vector<OwnedCostumePart>& local,
                                                         const std::vector<OwnedCostumePart>& remote);

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("SetsReceivedRewardFor", s.SetsReceivedRewardFor);
        v("OwnedParts", s.OwnedParts);
        v("EquippedParts", s.EquippedParts);
        v("ClaimedCostumeEvolutionUpgrades", s.ClaimedCostumeEvolutionUpgrades);
        v("HasAutoConsumed", s.HasAutoConsumed);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Costumes
