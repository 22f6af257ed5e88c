/*
 * Answers bird questions for the HUD from two sources: the id repository decides what is a bird,
 * while the sprite name comes from the flock's provider, without a check that the id is listed.
 */
#include "game/deck/birds/BirdHUDSpriteNames.h"

#include <algorithm>

#include "flock/birds/BirdVisuals.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Cards {

BirdHUDSpriteNames::BirdHUDSpriteNames(std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds)
    : m_birdIds(std::move(birdIds)) {
    if (!m_birdIds) throw Runtime::ArgumentNullException("birdIds");
}

bool BirdHUDSpriteNames::IsBird(const std::string& birdId) const {
    // The list is fetched anew for each question, and the comparison is exact, including case.
    const auto ids = m_birdIds->Get();
    return std::any_of(ids.begin(), ids.end(), [&](const auto& id) { return id.Id == birdId; });
}

std::string BirdHUDSpriteNames::GetHUDSpriteName(const std::string& birdId) const {
    return Flock::Birds::BirdHUDSpriteNameProvider::GetHUDSpriteName(birdId);
}

}  // namespace Brask::Tezra::Cards
