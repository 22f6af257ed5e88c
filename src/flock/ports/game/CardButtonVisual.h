#pragma once
// What the flock's card button uses of the run deck's card visual, which builds on the game
// module: the visual's context, the visual as the button drives it and the factory that builds one
// under a parent. Declared here; the game module implements the visual and its factory and the
// composition root puts the factory into the service locator (a scene component has no
// constructor to be handed it).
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
namespace Brask::Tezra::Player {
class TEZRAUser;
}
namespace Brask::Tezra::UI::GUI {
class AnimatedButton;
}
class KXBehaviour;

namespace Brask::Tezra::Flock {

// What the card visual shows. The run deck's context extends it with the hat parts to show; a
// plain one shows none.
struct CardVisualContext {
    virtual ~CardVisualContext() = default;

    std::shared_ptr<Cards::Card> Card;
    int32_t RenderQueue = 0;
    int32_t BonusScoreMultiplier = 0;
    bool Locked = false;
    bool ShowEmptyBackground = false;
    bool IgnoreMultiplier = false;
    bool ShouldShowInfoButtonOnLockedCards = false;
    bool ShouldShowFlockOfTheDayBanner = false;
};

class ICardButtonVisual {
public:
    virtual ~ICardButtonVisual() = default;
    virtual Engine::GameObject* VisualObject() const = 0;
    virtual void Reset() = 0;
    // With the token progress meter when `createMeter`.
    virtual void Init(const CardVisualContext& context, bool createMeter) = 0;
    virtual void ClearCardFront() = 0;
    // Null when the visual has none.
    virtual UI::GUI::AnimatedButton* UnlockButton() const = 0;
    virtual UI::GUI::AnimatedButton* InfoButton() const = 0;
    virtual void UpdateCardData(const CardVisualContext& context) = 0;
    virtual void ShowCard(std::shared_ptr<Cards::Card> card) = 0;
    virtual void SetVisualLevel(int32_t level, int32_t bonusScoreMultiplier) = 0;
    // Shows the hat of the card's bird: another player's (null: the local player's equipped part);
    // for another player the background's power icon follows that hat's best costume.
    virtual void ReloadHatDisplay(const Player::TEZRAUser* user) = 0;
    virtual void SetRenderQueue(int32_t renderQueue) = 0;
    virtual void FlipLevelNumber() = 0;
    virtual void Lock() = 0;
    virtual void Focus() = 0;
    virtual void UnFocus() = 0;
    virtual void Bounce(bool isLocked) = 0;
    virtual void HideButtons() = 0;
    // The recommended-bird label (a run deck widget, null for none) shows on this visual, placed
    // by the button's transform.
    virtual void ShowRecommendationLabel(::KXBehaviour* label, Engine::Transform* buttonTransform) = 0;
};

class ICardButtonVisualFactory {
public:
    virtual ~ICardButtonVisualFactory() = default;
    // A new visual under the parent; null when it could not be built.
    virtual std::shared_ptr<ICardButtonVisual> Create(Engine::Transform* parent) = 0;
};

}  // namespace Brask::Tezra::Flock
