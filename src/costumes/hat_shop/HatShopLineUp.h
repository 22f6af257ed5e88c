#pragma once
// How the line-up that shows a set's birds side by side draws each bird: its tint (unlocked or
// locked) and the angle it is turned by about the vertical axis.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"

namespace Brask::Tezra::Player {
class IPlayerUnlockedBirds;
}

namespace Brask::Tezra::HatShop::LineUp {

class HatShopBirdColorProvider {
public:
    // The two colours come from the screen's template. ArgumentNullException without the birds.
    HatShopBirdColorProvider(Engine::Color unlockedColor, Engine::Color lockedColor,
                             std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds);

    // The unlocked colour for an unlocked bird, else the locked colour, whatever the set.
    Engine::Color Get(const std::string& birdId, const std::string& setId) const;

private:
    Engine::Color m_unlockedColor;
    Engine::Color m_lockedColor;
    std::shared_ptr<Player::IPlayerUnlockedBirds> m_unlockedBirds;
};

// The line-up's turn of each bird, in whole degrees; a bird the table does not list is not
// turned (0).
class HatShopLineUpBirdRotationMapper {
public:
    HatShopLineUpBirdRotationMapper() = delete;
    static int32_t GetYRotation(const std::string& birdId);
};

class HatShopBirdRotationProvider {
public:
    int32_t GetYRotation(const std::string& birdId) const {
        return HatShopLineUpBirdRotationMapper::GetYRotation(birdId);
    }
};

}  // namespace Brask::Tezra::HatShop::LineUp
