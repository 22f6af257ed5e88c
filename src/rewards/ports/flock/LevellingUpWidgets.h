#pragma once
// The flock's levelling-up widgets as the handout visualizations drive them: the
// card that counts reward tokens up (with its level-ups) and the profile frame
// that counts frame XP up. The flock's CardLevellingUp and GUIFrameLevelingUp
// implement them; a visualization's template points at the component.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::Flock {

class ICardLevellingUpWidget {
public:
    virtual ~ICardLevellingUpWidget() = default;
    // Shows the bird's card at `startingTokens`, ready to count `tokensToGive` up.
    virtual void SetupCard(const std::string& birdIdentifier, int32_t startingTokens, int32_t tokensToGive) = 0;
    // Counts the tokens up; a level-up holds an operation on the layer.
    virtual void AddTokens(int32_t amount, std::shared_ptr<UI::UIInteractionLayer> layer) = 0;
    virtual bool CardIsLevellingUp() const noexcept = 0;
    virtual void Shutdown() = 0;
    virtual void DestroyVisuals() = 0;
};

class IFrameLevellingUpWidget {
public:
    virtual ~IFrameLevellingUpWidget() = default;
    // frameXpBeforeEvent: the player's frame XP less the reward.
    virtual void Setup(int32_t frameXpBeforeEvent) = 0;
    virtual void AddPoints(int32_t amount, std::shared_ptr<UI::UIInteractionLayer> layer) = 0;
    virtual bool FrameIsLevellingUp() const noexcept = 0;
    virtual void Shutdown() = 0;
};

}  // namespace Brask::Tezra::Flock
