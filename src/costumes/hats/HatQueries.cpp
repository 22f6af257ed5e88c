/*
 * Gives other features a read-only view of the player's hats by asking the costume controller.
 * Some answers are passed on unchanged, while the count of owned parts, the worn set and the list
 * of birds are worked out here from what the controller or the bird id repository returns.
 */
#include "costumes/hats/HatQueries.h"

#include <algorithm>
#include <utility>

#include "costumes/CostumeController.h"
#include "runtime/Exception.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Costumes {

CostumeHatQueries::CostumeHatQueries(std::shared_ptr<CostumeController> costumes,
                                     std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds)
    : m_costumes(std::move(costumes)), m_birdIds(std::move(birdIds)) {
    if (!m_costumes) throw Runtime::ArgumentNullException("costumes");
}

std::vector<std::string> CostumeHatQueries::GetCostumeIds() const { return m_costumes->GetCostumeIds(); }

int32_t CostumeHatQueries::OwnedPartCount(const std::string& setId) const {
    // Taken once into a local, because both ends of the range counted below must come from the
    // same list.
    const auto owned = m_costumes->GetOwnedParts();
    // With Pirate parts owned for two birds and a Royal part for one, Pirate gives 2, Royal 1 and
    // any other set 0.
    return static_cast<int32_t>(
        std::count_if(owned.begin(), owned.end(), [&setId](const CostumePartId& part) { return part.SetId == setId; }));
}

bool CostumeHatQueries::IsSetReleased(const std::string& setId) const { return m_costumes->IsSetReleased(setId); }

float CostumeHatQueries::GetScoreMultiplierForSet(const std::string& setId, bool includeEvents) const {
    return m_costumes->GetScoreMultiplierForSet(setId, includeEvents);
}

float CostumeHatQueries::GetBestOwnedHatMultiplier(const std::string& birdId) const {
    return m_costumes->GetBestOwnedHatMultiplier(birdId);
}

std::optional<std::string> CostumeHatQueries::EquippedSetIdForBird(const std::string& birdId) const {
    const CostumePartId equipped = m_costumes->GetEquippedPartForBird(birdId);
    // Checked before the set id is read, so a bird without a valid part yields no value and not an
    // empty or stale id.
    if (!equipped.IsValid()) return std::nullopt;
    return equipped.SetId;
}

std::vector<std::string> CostumeHatQueries::BirdIds() const {
    std::vector<std::string> ids;
    if (!m_birdIds) return ids;
    for (const auto& bird : m_birdIds->Get()) ids.push_back(bird.Id);
    return ids;
}

}  // namespace Brask::Tezra::Costumes
