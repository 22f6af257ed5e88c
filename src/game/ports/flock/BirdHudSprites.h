#pragma once
// What the HUD shows of a bird: whether an id is a core or guest bird, the name of its HUD
// sprite and of its flock-power icon, as the flock's bird catalogue gives them. The HUD finds the
// providers through the service locator (the deck's registrations bind the sprite names,
// game/deck/birds/BirdHUDSpriteNames.h); without one, HUD pictures keep the sprite their template
// gives them and no id counts as a bird.
//
// Main thread only.

#include <string>

namespace Brask::Tezra::Flock {

class IBirdHUDSpriteNameProvider {
public:
    virtual ~IBirdHUDSpriteNameProvider() = default;
    // A core or guest bird.
    virtual bool IsBird(const std::string& birdId) const = 0;
    virtual std::string GetHUDSpriteName(const std::string& birdId) const = 0;
};

class IBirdIconSpriteProvider {
public:
    virtual ~IBirdIconSpriteProvider() = default;
    virtual std::string GetIconSprite(const std::string& birdId) const = 0;
};

}  // namespace Brask::Tezra::Flock
