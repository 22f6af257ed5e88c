#pragma once
// What the bird unlock popup and its unlock sequence ask of the run deck and the run orchestration,
// which build on the flock: the cards in unlock order, the grant of one bird, the recommendation
// labels, the deck-building request after a prioritized bird's tutorial, the bird's tutorial run,
// and the parts of the run deck's card visual the popup drives. Declared here; the game module
// implements it and the composition root puts it into the service locator.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "player/ports/game/PlayerGameEvents.h"
#include "player/sections/flock/cards/GameCardRepository.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Flock {

class CardButton;
class GUIBirdCage;
class ICardButton;
struct CardVisualContext;

// Where the game goes when a bird's tutorial run is left.
enum class BirdTutorialExit : int32_t {
    // The saga map, told that the player returns from a bird tutorial.
    SagaMap = 0,
    // The start screen without entry information.
    StartScreen = 1,
    // The start screen with the entry action of a return from a bird tutorial.
    StartScreenReturningFromBirdTutorial = 2,
};

class IBirdUnlockGame {
public:
    virtual ~IBirdUnlockGame() = default;

    // The achievable core bird cards (core bit) and the guest bird cards (the prioritized ones when
    // asked), sorted by `unlockOrder` when it lists them all.
    virtual std::vector<std::shared_ptr<Cards::Card>> GetCardsInUnlockOrder(const std::vector<std::string>& unlockOrder,
                                                                            Cards::CardTypes cardTypes,
                                                                            bool prioritized) = 0;
    // Spends the key of the bird's kind and adds the bird; without a key nothing is granted.
    virtual void Unlock(const std::string& birdId, Player::Ports::Game::BirdUnlockSource source) = 0;
    virtual void AddRecommendations(const std::vector<std::shared_ptr<ICardButton>>& cardButtons,
                                    const std::vector<std::string>& recommendedIds) = 0;
    // Opens the deck-building popup for the bird after its tutorial.
    virtual void OpenDeckAfterTutorial(const std::string& birdId) = 0;
    // Starts the bird's tutorial level as an event run whose leaving goes where `exit` says.
    virtual void PlayBirdTutorial(const std::string& birdId, BirdTutorialExit exit) = 0;

    // A card visual context for the card carrying the bird's costume customisations (none without
    // a costume controller); the popup fills in the rest.
    virtual std::unique_ptr<CardVisualContext> CreateContext(const std::shared_ptr<Cards::Card>& card) = 0;

    // The card visual of a button, as the unlock popup uses it; each does nothing without one.
    virtual void ShowInfoButtonIfLocked(CardButton& button) = 0;
    // The card front's locked-bird animation.
    virtual void PlayLockedBirdAnimation(CardButton& button) = 0;
    // The gamepad selection's highlight sprite of the card.
    virtual void SetHighlighted(CardButton& button, bool highlighted) = 0;
    // The card turns into the unlocked bird with its meter.
    virtual void ShowUnlocked(CardButton& button, int32_t level, int32_t bonusScoreMultiplier) = 0;
    // A cage over the button's bird under `parent`; null when none could be made.
    virtual GUIBirdCage* CreateCage(CardButton& button, Engine::Transform* parent, int32_t renderQueue,
                                    bool scalePadlockWithCage) = 0;
};

}  // namespace Brask::Tezra::Flock
