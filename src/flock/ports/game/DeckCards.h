#pragma once
// What the flock's deck screens use of the run deck's card views, bird power and bird advice,
// which build on the game module: the drawn card and its factory, the check and the advice for a
// bird the player does not own, and the power of a deck. Declared here in the owners'
// namespaces; the game module implements them and its deck popup assembly hands them over.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "flock/deck/DeckRepositories.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::GameCard {

// A card drawn on a card view object.
class ICardVisual {
public:
    virtual ~ICardVisual() = default;
    virtual void SetCard(const BuildYourDeck::Card& card, int32_t renderQueue, bool forceHidePower,
                         bool resetLocalRotation) = 0;
    // 1 is the card's own colour, lower values darken it.
    virtual void ApplyDarkenedColor(float darkeningValue) = 0;
    virtual void SetRenderQueue(int32_t renderQueue) = 0;
    virtual Runtime::Task<void> PlayJoyAnimation() = 0;
};

class ICardVisualFactory {
public:
    virtual ~ICardVisualFactory() = default;
    virtual std::shared_ptr<ICardVisual> CreateCardVisual(Engine::GameObject* object) = 0;
};

}  // namespace Brask::Tezra::GameCard

namespace Brask::Tezra::Cards::Advice {

class IReadonlyLockedCardHandler {
public:
    virtual ~IReadonlyLockedCardHandler() = default;
    // The player does not own the bird.
    virtual bool IsCardLocked(const std::string& birdId) = 0;
};

class ILockedCardHandler : public IReadonlyLockedCardHandler {
public:
    // Explains how to unlock the bird; ends at once.
    virtual Runtime::Task<void> HandleLockedCard(const BuildYourDeck::Card& card) = 0;
};

}  // namespace Brask::Tezra::Cards::Advice

namespace Brask::Tezra::BuildYourDeck {

class IDeckPowerCalculator {
public:
    virtual ~IDeckPowerCalculator() = default;
    virtual int32_t CalculatePower(const std::vector<Card>& deck) = 0;
};

}  // namespace Brask::Tezra::BuildYourDeck
