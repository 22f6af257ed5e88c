/*
 * Keeps the released costumes in one ordered map keyed by id and answers the lookups from it. The
 * map is filled from the cache or, when that gives nothing, from the master data's fallback list,
 * and a flag remembers which source is in use. SetCostumes replaces either source and clears the
 * flag, which ends the fallback refills. Fill only adds or overwrites, so code that replaces the
 * contents has to clear the map first.
 */
#include "costumes/released/ReleasedCostumeController.h"

#include <utility>

#include "bootstrap/commons/logging/KXDebug.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Costumes {

using GameServer::Common::Models::Costumes::Costume;
using GameServer::Common::Models::Costumes::CostumeTierId;

ReleasedCostumeController::ReleasedCostumeController(std::shared_ptr<Player::IGameDataProvider> masterData,
                                                     std::shared_ptr<ICostumeCache> costumeCache)
    : m_masterData(std::move(masterData)), m_costumeCache(std::move(costumeCache)) {
    // A null cache counts as an empty one, so both lead to the fallback list.
    CostumeList costumes = m_costumeCache ? m_costumeCache->LoadCostumes() : CostumeList{};
    if (costumes.empty()) {
        m_usingFallbackSource = true;
        if (m_masterData && m_masterData->IsInitialized()) {
            FillFromFallback();
        }
    } else {
        Fill(costumes);
    }
    if (m_usingFallbackSource && m_masterData) {
        // SetCostumes leaves this subscription in place and only clears the flag, so the callback
        // tests the flag again; without that test a later set-up would overwrite the delivered
        // list.
        m_masterDataSetup = m_masterData->OnGameMasterDataSetupEvent().Subscribe([this] {
            if (m_usingFallbackSource) FillFromFallback();
        });
    }
}

// Needs a non-null m_masterData, which the constructor tests before calling and before
// subscribing. The map is cleared before the configuration is tested, so a null configuration
// leaves no costumes.
void ReleasedCostumeController::FillFromFallback() {
    std::shared_ptr<Flock::CostumeConfiguration> configuration = m_masterData->CostumeConfiguration();
    m_costumes.clear();
    if (configuration) Fill(configuration->ReleasedCostumesFallback);
}

void ReleasedCostumeController::Fill(const CostumeList& costumes) {
    for (const Costume& costume : costumes) {
        const std::string id = costume.CostumeId();
        if (m_costumes.find(id) != m_costumes.end()) {
            // The ids are keys: the later record replaces the earlier one.
            Commons::Logging::KXDebug::LogError("Released costume " + id + " is listed twice; the later entry is kept");
        }
        // Stores a new copy of the record, so a pointer handed out before a refill still shows the
        // old record.
        m_costumes[id] = std::make_shared<Costume>(costume);
    }
}

bool ReleasedCostumeController::ContainsCostume(const std::string& costumeId) {
    return m_costumes.find(costumeId) != m_costumes.end();
}

CostumePtr ReleasedCostumeController::TryGetCostume(const std::string& costumeId) {
    auto found = m_costumes.find(costumeId);
    return found == m_costumes.end() ? nullptr : found->second;
}

CostumePtr ReleasedCostumeController::GetCostume(const std::string& costumeId) {
    CostumePtr costume = TryGetCostume(costumeId);
    if (!costume)
        throw Runtime::KeyNotFoundException("The given key '" + costumeId + "' was not present in the dictionary.");
    return costume;
}

std::vector<CostumePtr> ReleasedCostumeController::GetAllReleasedCostumes() {
    std::vector<CostumePtr> costumes;
    costumes.reserve(m_costumes.size());
    for (const auto& [id, costume] : m_costumes) costumes.push_back(costume);
    return costumes;
}

std::vector<std::string> ReleasedCostumeController::GetCostumeIds() {
    std::vector<std::string> ids;
    ids.reserve(m_costumes.size());
    for (const auto& [id, costume] : m_costumes) ids.push_back(costume->CostumeId());
    return ids;
}

std::optional<CostumeTierId> ReleasedCostumeController::GetReleasedTier(const std::string& setId) {
    CostumePtr costume = TryGetCostume(setId);
    if (!costume) return std::nullopt;
    return costume->TierId;
}

void ReleasedCostumeController::SetCostumes(const CostumeList& newCostumes) {
    // Cleared even for an empty list: the map then stays empty and later set-ups do not bring the
    // fallback back.
    m_usingFallbackSource = false;
    m_costumes.clear();
    Fill(newCostumes);
    if (m_costumeCache) m_costumeCache->SaveCostumes(newCostumes);
}

}  // namespace Brask::Tezra::Costumes
