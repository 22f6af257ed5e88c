/*
 * Gives the line-up two independent answers for a bird id: a tint, chosen by asking whether the
 * bird is unlocked, and a turn, read from a fixed table. Neither remembers anything about a bird
 * between calls.
 */
#include "costumes/hat_shop/HatShopLineUp.h"

#include <unordered_map>

#include "player/controller/PlayerBirdQueries.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::HatShop::LineUp {

HatShopBirdColorProvider::HatShopBirdColorProvider(Engine::Color unlockedColor, Engine::Color lockedColor,
                                                   std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds)
    : m_unlockedColor(unlockedColor), m_lockedColor(lockedColor), m_unlockedBirds(std::move(unlockedBirds)) {
    if (!m_unlockedBirds) throw Runtime::ArgumentNullException("unlockedBirds");
}

Engine::Color HatShopBirdColorProvider::Get(const std::string& birdId, const std::string&) const {
    return m_unlockedBirds->UnlockedBird(birdId) ? m_unlockedColor : m_lockedColor;
}

int32_t HatShopLineUpBirdRotationMapper::GetYRotation(const std::string& birdId) {
    // Built once, at the first call, and only read afterwards.
    static const std::unordered_map<std::string, int32_t> rotations{
        {"DarEzid", 0},    {"VudariZizu", 0},  {"ZoruDevu", 180},   {"RadirEvar", 180},
        {"PurpleBird", 0}, {"DazizOvev", 180}, {"BrumbleBird", 0},  {"PinkBird", 0},
        {"GreenBird", 0},  {"OrangeBird", 0},  {"SnortleyBird", 0}, {"LyssaBird", 0},
    };
    auto found = rotations.find(birdId);
    // "ZoruDevu" gives 180 and "PinkBird" 0; an unlisted id also gives 0, so a new bird needs an
    // entry only if it must be turned.
    return found == rotations.end() ? 0 : found->second;
}

}  // namespace Brask::Tezra::HatShop::LineUp
