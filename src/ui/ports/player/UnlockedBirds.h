#pragma once
// Whether the player has unlocked a bird, declared narrowly for the player
// state above the UI, whose unlocked birds (player/controller/PlayerStateViews.h)
// implement it; reached through the service locator (a missing one counts
// every bird as locked).
//
// Main thread only.

#include <string>

namespace Brask::Tezra::Player {

class IUnlockedBirdsQuery {
public:
    virtual ~IUnlockedBirdsQuery() = default;
    virtual bool UnlockedBird(const std::string& birdId) = 0;
};

}  // namespace Brask::Tezra::Player
