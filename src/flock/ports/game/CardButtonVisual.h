#pragma once
// What the flock's card button, guest bird cards and flock picker use of the run deck's card
// visual, which builds on the game module: the visual's context, the visual as the button drives
// it, the factory that builds one under a parent and the unlock animator of a caged card.
// Declared here; the game module implements them and the composition root puts the factories into
// the service locator (a scene component has no constructor to be handed them).
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "engine/routines/Routine.h"

namespace Engine {
class Animator;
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

class CardButton;
class GUIBirdCage;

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

    // What the guest bird cards and the flock picker use besides.
    // The card front's animator; null without a front or without an animator on it.
    virtual Engine::Animator* CardFrontAnimator() const = 0;
    // The object that holds the bird's model on the card; null without one.
    virtual Engine::Transform* BirdModelHolder() const = 0;
    // The transform of the visual's drawing panel, where marks over the card go.
    virtual Engine::Transform* PanelTransform() const = 0;
    // Whether the token meter shows the token amount.
    virtual void SetTokenAmountVisible(bool visible) = 0;
    virtual void UpdateTokens(int32_t bonusScoreMultiplier) = 0;
    virtual void UpdateBackgroundLevelNumber(int32_t level, int32_t bonusScoreMultiplier) = 0;
    virtual void SetSelected(bool selected) = 0;
    // A cage over the card's bird at the render queue; null when none could be made.
    virtual GUIBirdCage* CreateCage(int32_t renderQueue) = 0;
};

class ICardButtonVisualFactory {
public:
    virtual ~ICardButtonVisualFactory() = default;
    // A new visual under the parent; null when it could not be built.
    virtual std::shared_ptr<ICardButtonVisual> Create(Engine::Transform* parent) = 0;
};

}  // namespace Brask::Tezra::Flock

namespace Brask::Tezra::Flock {

// The bird unlock over a caged card (the run deck's bird unlock animator): the cage breaks and the
// card turns into the unlocked bird.
class ICardUnlockAnimator {
public:
    virtual ~ICardUnlockAnimator() = default;
    virtual Engine::Routine PlayUnlock(int32_t baseRenderQueue) = 0;
};

class ICardUnlockAnimatorFactory {
public:
    virtual ~ICardUnlockAnimatorFactory() = default;
    // `cage` may be null.
    virtual std::shared_ptr<ICardUnlockAnimator> Create(GUIBirdCage* cage, CardButton* cardButton) = 0;
};

}  // namespace Brask::Tezra::Flock
