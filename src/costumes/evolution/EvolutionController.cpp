/*
 * Compares two tiers for a hat part: the one stored in the player's owned parts, found through
 * Find, and the highest one its released set allows, found through GetMaxEvolutionTier. The
 * queries for next, previous and maximum tiers are built from these two, and upgrades write the
 * new tier straight into the saved entry. Nothing is cached, so each call sees the data as it then
 * is. Moving one tier up or down is done by adding or subtracting one, which relies on the enum's
 * values being consecutive and in order.
 */
#include "costumes/evolution/EvolutionController.h"

#include <utility>

#include "bootstrap/commons/logging/KXDebug.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Costumes {

using GameServer::Common::Models::Costumes::BirdType;
using CostumeEvolutionTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;

EvolutionController::EvolutionController(
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentCostumeData>> costumeData,
    std::shared_ptr<IReleasedCostumeController> releasedCostumes,
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds)
    : PersistentCostumeDataProvider(std::move(costumeData)),
      m_releasedCostumes(std::move(releasedCostumes)),
      m_birdIds(std::move(birdIds)) {}

// Returns a pointer into the live saved list, or null when there is no provider, no section or no
// match. The caller does not own it: use it at once, and don't hold it across a change to the
// list. If an id occurs twice, the first entry wins.
OwnedCostumePart* EvolutionController::Find(const CostumePartId& part) const {
    std::shared_ptr<PersistentCostumeData> data =
        PersistentCostumeDataProvider ? PersistentCostumeDataProvider->Value() : nullptr;
    if (!data) return nullptr;
    for (OwnedCostumePart& owned : data->OwnedParts)
        if (owned.SetId == part.SetId && owned.BirdId == part.BirdId) return &owned;
    return nullptr;
}

bool EvolutionController::TryGetOwnedEvolution(const CostumePartId& part, CostumeEvolutionTier& tier) {
    const OwnedCostumePart* owned = Find(part);
    // The out parameter is written on failure too, so an unowned part reads as Basic. Only the
    // return value tells it from a part owned at Basic.
    tier = owned ? owned->EvolutionTier : CostumeEvolutionTier::Basic;
    return owned != nullptr;
}

bool EvolutionController::TryGetNextEvolution(const CostumePartId& part, CostumeEvolutionTier& nextEvolution) {
    const OwnedCostumePart* owned = Find(part);
    if (!owned) {
        nextEvolution = CostumeEvolutionTier::Basic;
        return false;
    }
    const CostumeEvolutionTier current = owned->EvolutionTier;
    // Owned at Basic with a maximum of Final gives Upgraded and true. Owned at the maximum gives
    // the current tier back and false, so check the result before treating the value as a step up.
    if (current < GetMaxEvolutionTier(part)) {
        nextEvolution = static_cast<CostumeEvolutionTier>(static_cast<int32_t>(current) + 1);
        return true;
    }
    nextEvolution = current;
    return false;
}

bool EvolutionController::TryGetPreviousEvolution(const CostumePartId& part, CostumeEvolutionTier& previousEvolution) {
    const OwnedCostumePart* owned = Find(part);
    previousEvolution = owned ? owned->EvolutionTier : CostumeEvolutionTier::Basic;
    // Basic has nothing below it, so the subtraction must not run there. The out parameter then
    // keeps the owned tier, or Basic for an unowned part.
    if (!owned || owned->EvolutionTier <= CostumeEvolutionTier::Basic) return false;
    previousEvolution = static_cast<CostumeEvolutionTier>(static_cast<int32_t>(owned->EvolutionTier) - 1);
    return true;
}

CostumeEvolutionTier EvolutionController::UpgradeCostumeEvolution(const CostumePartId& part) {
    OwnedCostumePart* owned = Find(part);
    // A part without an entry counts as Basic, so its first upgrade lands on Upgraded at once. The
    // entry has to be added to the section itself, hence the exception when there is no section to
    // hold it.
    if (!owned) {
        std::shared_ptr<PersistentCostumeData> data =
            PersistentCostumeDataProvider ? PersistentCostumeDataProvider->Value() : nullptr;
        if (!data) throw Runtime::InvalidOperationException("The player has no costume data to upgrade a costume in.");
        data->OwnedParts.emplace_back(part.SetId, part.BirdId, 0, CostumeEvolutionTier::Upgraded);
        return CostumeEvolutionTier::Upgraded;
    }
    const CostumeEvolutionTier max = GetMaxEvolutionTier(part);
    if (owned->EvolutionTier < max) {
        // Looked up again: GetMaxEvolutionTier does not touch the list, but the entry is the
        // player's and is changed in place.
        owned->EvolutionTier = static_cast<CostumeEvolutionTier>(static_cast<int32_t>(owned->EvolutionTier) + 1);
        return owned->EvolutionTier;
    }
    throw Runtime::InvalidOperationException(
        Runtime::Format("Tried to upgrade full upgraded costume {0} {1} with max evolution {2}", part.SetId,
                        part.BirdId, Runtime::EnumToString(max)));
}

CostumeEvolutionTier EvolutionController::GetMaxEvolutionTier(const CostumePartId& part) {
    CostumePtr costume = m_releasedCostumes ? m_releasedCostumes->TryGetCostume(part.SetId) : nullptr;
    // Basic is the lowest tier, so for an unreleased set no owned part has a next evolution, and
    // IsMaxEvolutionOwned is true for any part with an entry.
    if (!costume) {
        Commons::Logging::KXDebug::LogError("Trying to get a max tier for costume " + part.SetId + " " + part.BirdId +
                                            " that is not released");
        return CostumeEvolutionTier::Basic;
    }
    return costume->EvolutionTier;
}

bool EvolutionController::IsEvolutionOwned(const CostumePartId& part, CostumeEvolutionTier tier) {
    CostumeEvolutionTier owned{};
    // The entry must exist as well as reach the tier. Without the first test an unowned part would
    // pass for Basic, since the lookup writes Basic on failure.
    return TryGetOwnedEvolution(part, owned) && owned >= tier;
}

bool EvolutionController::IsMaxEvolutionOwned(const CostumePartId& part) {
    return IsEvolutionOwned(part, GetMaxEvolutionTier(part));
}

bool EvolutionController::IsEvolutionReleased(const std::string& hatSetId, CostumeEvolutionTier tier) {
    CostumePtr costume = m_releasedCostumes ? m_releasedCostumes->TryGetCostume(hatSetId) : nullptr;
    // An unreleased set simply gives false here, without the error line that GetMaxEvolutionTier
    // logs, so this is the one to use for probing.
    return costume && costume->EvolutionTier >= tier;
}

int32_t EvolutionController::GetAllOwnedEvolutionParts(const std::string& costumeId, CostumeEvolutionTier tier) {
    if (!m_birdIds) return 0;
    int32_t count = 0;
    // A higher tier counts too: with birds at Basic, Upgraded and Final, asking for Upgraded gives
    // 2.
    for (const auto& bird : m_birdIds->Get(BirdType::Core))
        if (IsEvolutionOwned(CostumePartId(costumeId, bird.Id), tier)) ++count;
    return count;
}

void EvolutionController::GiveAllPriorEvolutions(const CostumePartId& part, CostumeEvolutionTier targetTierExcluding) {
    const OwnedCostumePart* owned = Find(part);
    if (!owned)
        throw Runtime::InvalidOperationException(
            "Costume is not owned. Go through costume controller to own it first.");
    // Basic to Final is the one case with a tier in between, so a single upgrade is enough. A
    // Basic part aimed at Upgraded already has all it needs, and one at Upgraded or above is left
    // alone. The upgrade keeps its own limit, so it throws if the set is released no further than
    // Basic.
    if (targetTierExcluding == CostumeEvolutionTier::Final && owned->EvolutionTier == CostumeEvolutionTier::Basic)
        UpgradeCostumeEvolution(part);
}

bool EvolutionController::HasAnyEvolution(const CostumePartId& part) {
    return GetMaxEvolutionTier(part) != CostumeEvolutionTier::Basic;
}

std::string EvolutionAnalyticsHelper::GetAnalyticsDetailsForPurchasedEvolution(const CostumePartId& part,
                                                                               CostumeEvolutionTier purchasedTier) {
    return Runtime::Format("{0}_{1}_{2}", part.SetId, Runtime::EnumToString(purchasedTier), part.BirdId);
}

}  // namespace Brask::Tezra::Costumes
