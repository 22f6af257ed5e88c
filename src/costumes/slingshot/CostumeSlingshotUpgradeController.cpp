/*
 * Works out how many upgrades a costume set has earned from the evolution its birds have reached,
 * and compares that with the claims counted in the player's costume section. SetEvolution gives
 * the earned side, HasUpgradeForCostume compares the two, and TryClaimUpgrade raises the count.
 * The listing and the automatic claim are built on these and cover released sets only.
 */
#include "costumes/slingshot/CostumeSlingshotUpgradeController.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "costumes/evolution/EvolutionController.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Costumes {

using GameServer::Common::Models::Costumes::CostumeEvolutionTier;

CostumeSlingshotUpgradeController::CostumeSlingshotUpgradeController(
    std::shared_ptr<EvolutionController> evolution,
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentCostumeData>> costumeData,
    std::shared_ptr<IReleasedCostumeController> releasedCostumes, std::shared_ptr<ICostumeManifestController> manifest)
    : m_evolution(std::move(evolution)),
      m_costumeData(std::move(costumeData)),
      m_releasedCostumes(std::move(releasedCostumes)),
      m_manifest(std::move(manifest)) {
    // Only these two are required. Without a costume section nothing can be claimed, and without
    // released costumes no set is listed as unclaimed.
    if (!m_evolution) throw Runtime::ArgumentNullException("evolutionController");
    if (!m_manifest) throw Runtime::ArgumentNullException("costumeManifestController");
}

std::shared_ptr<PersistentCostumeData> CostumeSlingshotUpgradeController::Data() const {
    return m_costumeData ? m_costumeData->Value() : nullptr;
}

CostumeEvolutionTier CostumeSlingshotUpgradeController::SetEvolution(const std::string& costumeId) {
    const std::vector<std::string> birds = m_manifest->GetBirdIdsInManifest(costumeId);
    // Without this return the loop would not run and an unknown set would come out as Final,
    // earning upgrades.
    if (birds.empty()) return CostumeEvolutionTier::Basic;
    CostumeEvolutionTier lowest = CostumeEvolutionTier::Final;
    for (const std::string& bird : birds) {
        // The call's result is ignored: unless it writes a tier, the bird counts as Basic and
        // holds the whole set there.
        CostumeEvolutionTier owned = CostumeEvolutionTier::Basic;
        m_evolution->TryGetOwnedEvolution(CostumePartId(costumeId, bird), owned);
        lowest = std::min(lowest, owned);
    }
    return lowest;
}

bool CostumeSlingshotUpgradeController::HasUpgradeForCostume(const std::string& costumeId) {
    const CostumeEvolutionTier evolution = SetEvolution(costumeId);
    if (evolution <= CostumeEvolutionTier::Basic) return false;
    int32_t claimed = 0;
    if (auto data = Data()) {
        auto found = data->ClaimedCostumeEvolutionUpgrades.find(costumeId);
        if (found != data->ClaimedCostumeEvolutionUpgrades.end()) claimed = found->second;
    }
    // The tier's numeric value serves as the number of upgrades earned, so renumbering the enum
    // would change what players can claim.
    return claimed < static_cast<int32_t>(evolution);
}

bool CostumeSlingshotUpgradeController::TryClaimUpgrade(const std::string& costumeId, int32_t& claimedCount) {
    std::shared_ptr<PersistentCostumeData> data = Data();
    claimedCount = 0;
    if (!data) return false;
    auto found = data->ClaimedCostumeEvolutionUpgrades.find(costumeId);
    // Read before the test below, so a refused claim still reports the current count.
    if (found != data->ClaimedCostumeEvolutionUpgrades.end()) claimedCount = found->second;
    if (!HasUpgradeForCostume(costumeId)) return false;
    data->ClaimedCostumeEvolutionUpgrades[costumeId] = ++claimedCount;
    return true;
}

int32_t CostumeSlingshotUpgradeController::EvolutionUpgradesCount() {
    std::shared_ptr<PersistentCostumeData> data = Data();
    if (!data) return 0;
    // Summed in 64 bits and clamped, so large stored counts cannot wrap the result.
    int64_t total = 0;
    for (const auto& [costumeId, count] : data->ClaimedCostumeEvolutionUpgrades) total += count;
    return static_cast<int32_t>(
        std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::vector<std::string> CostumeSlingshotUpgradeController::UnclaimedUpgrades() {
    std::vector<std::string> ids;
    if (!m_releasedCostumes) return ids;
    for (const std::string& id : m_releasedCostumes->GetCostumeIds())
        if (HasUpgradeForCostume(id)) ids.push_back(id);
    return ids;
}

bool CostumeSlingshotUpgradeController::HasUnclaimedEvolutionUpgrades() {
    std::shared_ptr<PersistentCostumeData> data = Data();
    if (data && data->HasAutoConsumed) return false;
    return !UnclaimedUpgrades().empty();
}

Runtime::Generator<std::string> CostumeSlingshotUpgradeController::AutoClaimEvolutionUpgrades() {
    std::shared_ptr<PersistentCostumeData> data = Data();
    if (!data || data->HasAutoConsumed) co_return;
    // The ids are collected once, when the walk starts. A set with two open upgrades is yielded
    // twice, each time after its claim is counted.
    for (const std::string& id : UnclaimedUpgrades()) {
        int32_t claimed = 0;
        while (TryClaimUpgrade(id, claimed)) co_yield id;
    }
    // Reached only when the caller asks for another id after the last one; stopping at the last id
    // leaves the flag unset.
    data->HasAutoConsumed = true;
}

}  // namespace Brask::Tezra::Costumes
