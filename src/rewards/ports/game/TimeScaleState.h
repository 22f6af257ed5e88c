#pragma once
// What the reward handout reads of the game's time scale: whether the game is
// fast-forwarding, when no handout is shown. Owned by the game's time manager,
// which sits above the rewards; bound in the client.
//
// Main thread only.

namespace Brask::Tezra::Game {

class IHandoutTimeScaleState {
public:
    virtual ~IHandoutTimeScaleState() = default;
    // True while the time-scale state in force is FastForward.
    virtual bool IsFastForward() const = 0;
};

}  // namespace Brask::Tezra::Game
