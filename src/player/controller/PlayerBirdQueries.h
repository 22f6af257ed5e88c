#pragma once
// What other subsystems ask of the player's birds: the card with the fewest
// tokens, and whether a bird is unlocked. The player data controller
// implements both.
//
// Main thread only.

#include <string>

namespace Brask::Tezra::Player {

class IPlayerBirdQueries {
public:
    virtual ~IPlayerBirdQueries() = default;
    // Among all the player's bird cards the one with the fewest tokens (the
    // first on ties); "DarEzid" when the player has none.
    virtual std::string GetBirdIdentifierOfLowestBirdInDeck() = 0;
};

class IPlayerUnlockedBirds {
public:
    virtual ~IPlayerUnlockedBirds() = default;
    // True when the player's card collection holds a card of that bird.
    virtual bool UnlockedBird(const std::string& birdId) = 0;
};

}  // namespace Brask::Tezra::Player
