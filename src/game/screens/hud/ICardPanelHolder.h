#pragma once
// The HUD's holder of the card panel with the hand, as the shuffle-deck popup
// borrows it: the panel moves into the popup while it is open and its slots
// draw above the popup.
//
// Main thread only.

#include <cstdint>

namespace Engine {
class Transform;
}
namespace Brask::Tezra::Run {
class Hand;
}

namespace Brask::Tezra::RunScreens {

class ICardPanelHolder {
public:
    virtual ~ICardPanelHolder() = default;
    virtual Run::Hand* Hand() const = 0;
    // Re-parents the card panel under `target` and glides it to its resting place on real time.
    virtual void MoveToPanel(Engine::Transform* target) = 0;
    virtual void MoveBack() = 0;
    virtual void PlayShuffleAnimation() = 0;
    // The panel shows `count` as its draw-pile count.
    virtual void FakeCardCount(int32_t count) = 0;
    virtual void SetRenderQueueForSlots(int32_t start, int32_t step) = 0;
    // Gives the hand back the holder's own draw order.
    virtual void ResetRenderQueueForSlots() = 0;
};

}  // namespace Brask::Tezra::RunScreens
