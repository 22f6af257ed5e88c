#pragma once
// What the reward handout reads and asks of the game's time scale: whether
// the game is fast-forwarding, when no handout is shown, and the speed-up of a
// gacha card deal that a tap asks for. Owned by the game's time manager, which
// sits above the rewards; bound in the client.
//
// Main thread only.

namespace Brask::Tezra::Game {

class IHandoutTimeScaleState {
public:
    virtual ~IHandoutTimeScaleState() = default;
    // True while the time-scale state in force is FastForward.
    virtual bool IsFastForward() const = 0;
    // Asks for `scale` under the card deal's own state, which ranks below a
    // pause: a pause still wins, and the game's fast-forward is not ended by it.
    virtual void RequestCardDealSpeedUp(float scale) = 0;
    // Ends that state; the scale goes back to whatever the other states ask.
    virtual void EndCardDealSpeedUp() = 0;
};

}  // namespace Brask::Tezra::Game
