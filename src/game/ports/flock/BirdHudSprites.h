#pragma once
// The name of a bird's HUD sprite, as the flock's bird catalogue gives it. The HUD finds the
// provider through the service locator; until the flock binds one, HUD pictures keep the sprite
// their template gives them.
//
// Main thread only.

#include <string>

namespace Brask::Tezra::Flock {

class IBirdHUDSpriteNameProvider {
public:
    virtual ~IBirdHUDSpriteNameProvider() = default;
    virtual std::string GetHUDSpriteName(const std::string& birdId) const = 0;
};

}  // namespace Brask::Tezra::Flock
