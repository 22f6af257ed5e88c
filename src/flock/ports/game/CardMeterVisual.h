#pragma once
// What the card levelling-up presentation uses of the run deck's card visual, which builds on the
// game module: a card drawn with its token meter, the level number of its background and its
// "LevelUp" animation, and the factory that draws one under a parent. Declared here; the game module
// implements them and the composition root puts the factory into the service locator.
//
// Main thread only.

#include <cstdint>
#include <memory>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::Cards {
class Card;
}
namespace Brask::Tezra::UI {
class GUICardProgressBar;
}

namespace Brask::Tezra::Flock {

// Calls after the visual is gone do nothing and read null.
class ICardMeterVisual {
public:
    virtual ~ICardMeterVisual() = default;
    virtual Engine::GameObject* VisualObject() const = 0;
    virtual std::shared_ptr<Cards::Card> Card() const = 0;
    virtual UI::GUICardProgressBar* ProgressBar() const = 0;
    // The transform of the background's level number label.
    virtual Engine::Transform* LevelNumberLabel() const = 0;
    virtual int32_t GetRenderQueue() const = 0;
    virtual void SetRenderQueue(int32_t renderQueue) = 0;
    virtual void PlayLevelUpAnimation() = 0;
};

class ICardMeterVisualFactory {
public:
    virtual ~ICardMeterVisualFactory() = default;
    // A new visual under the parent (reset transform) showing the card with its meter, its front,
    // the local player's hat of the bird and the bonus multiplier; null when none could be built.
    virtual std::shared_ptr<ICardMeterVisual> Create(Engine::Transform* parent, std::shared_ptr<Cards::Card> card,
                                                     int32_t bonusScoreMultiplier, int32_t renderQueue) = 0;
};

}  // namespace Brask::Tezra::Flock
