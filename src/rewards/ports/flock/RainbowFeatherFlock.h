#pragma once
// What the rainbow-feather pick of the reward handout uses of the flock: the
// bird cards the player can obtain, laid out by the flock's bird-select
// layout as card buttons, the card feeder that fills the chosen card with
// tokens, and the unlock information of a locked bird. The run deck implements
// it over the flock's cards (GameCard::RainbowFeatherFlock); bound in the client.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::Cards {
class Card;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::Flock {

// A laid-out bird card.
class IRainbowCardButton {
public:
    virtual ~IRainbowCardButton() = default;
    // The layout slot it sits in.
    virtual int32_t ID() const = 0;
    virtual std::string CardTemplateIdentifier() const = 0;
    virtual Engine::Transform* CardTransform() const = 0;
    virtual int32_t RenderQueue() const = 0;
    virtual void SetRenderQueue(int32_t renderQueue) = 0;
    // Replaces the card's click handler.
    virtual void SetClickHandler(std::function<void()> onClicked) = 0;
    // Sets "Locked" on the card front's animator.
    virtual void PlayLocked() = 0;
};

// Fills one card with tokens, levelling it up when its meter fills.
class IRainbowCardFeeder {
public:
    virtual ~IRainbowCardFeeder() = default;
    virtual void Setup(IRainbowCardButton& card, int32_t tokens, UI::UIInteractionLayer* layer) = 0;
    virtual bool IsLevellingUp() const = 0;
    // Ends the feeding and destroys its visuals.
    virtual void ShutDown() = 0;
};

class IRainbowFeatherFlock {
public:
    virtual ~IRainbowFeatherFlock() = default;
    // Every bird card the player can obtain at the maximum card level; a bird
    // the player owns (core first, then guests) is the player's card after the
    // rule-breaking override, in the place of its achievable card.
    virtual std::vector<std::shared_ptr<Cards::Card>> ObtainableBirdCards() = 0;
    virtual bool HasCard(const std::string& birdIdentifier) = 0;
    // The card parents set on `layoutObject`'s bird card transforms component (each entry's
    // transform, in its order); none when the object has no such component.
    virtual std::vector<Engine::Transform*> BirdCardParents(Engine::GameObject* layoutObject) = 0;
    // The cards in order, slot i at positions[i] under parents[i], with the
    // layout component of `layoutObject`; a card the player does not own is
    // caged, no bird of the day is marked and locked cards get no info
    // button; each card shows the flock power of its bird's best owned hat.
    virtual std::vector<std::shared_ptr<IRainbowCardButton>> LayOut(
        Engine::GameObject* layoutObject, const std::vector<std::shared_ptr<Cards::Card>>& cards,
        const std::vector<Engine::Transform*>& positions, const std::vector<Engine::Transform*>& parents,
        UI::UIInteractionLayer* layer, int32_t renderQueue) = 0;
    // The feeder of the template's feeding object.
    virtual std::shared_ptr<IRainbowCardFeeder> Feeder(Engine::GameObject* feederObject) = 0;
    // The unlock information of the card's bird, on the right side.
    virtual void ShowUnlockInformation(IRainbowCardButton& card) = 0;
};

}  // namespace Brask::Tezra::Flock
