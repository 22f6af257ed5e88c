#pragma once
// The card-pile step of card tutorials ("CardPile"): arranges the run's cards before a card
// tutorial (named cards go to the top of the draw pile or into the hand; one card may be left the
// only selectable one), then waits until a bird is attached to the slingshot. Every fired bird
// makes the hand's cards selectable again until the step is disposed. HandMissingCardPatcher puts
// an owned bird card that is in neither the deck nor the hand back into the draw pile.
//
// Main thread only.

#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "shell/tutorials/AutomationAction.h"

namespace Brask::Tezra::Cardgame {
class ICardDealer;
}
namespace Brask::Tezra::Cards {
class IGameCardRepository;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Run {
class Hand;
}

namespace Brask::Tezra::StartScreen {

class HandMissingCardPatcher {
public:
    HandMissingCardPatcher(Cardgame::ICardDealer* cardDealer, std::shared_ptr<Cards::IGameCardRepository> cards,
                           std::shared_ptr<Commons::Logging::IDebugLogger> logger);
    // The player's card of that identifier on the draw pile: true; false (logged) when the player
    // does not own it.
    bool Patch(const std::string& birdIdentifier);

private:
    Cardgame::ICardDealer* m_cardDealer;
    std::shared_ptr<Cards::IGameCardRepository> m_gameCardRepository;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
};

class CardPileAction final : public AutomationAction {
public:
    std::string HandComponent;
    std::string CardName;
    std::string SelectableCard;
    std::string MoveCardToDrawPile;

    void Enter(AutomationContext& context) override;
    Status Update(float deltaTime, AutomationContext& context) override;
    const PropertyTable& Properties() const override;

    // The hand holds the selectable card and more than one card.
    bool IsHandValid(const std::string& selectableCard, const std::string& cardName) const;

protected:
    void Dispose(bool disposing) override;

private:
    Engine::Ref<Run::Hand> m_hand;
    bool m_firstShootableAttached = false;
    std::string m_selectableCard;
    bool m_handIsValid = true;
    bool m_registered = false;
    // Removed on disposal, at the latest with the step.
    Run::BusSubscriptions m_subscriptions;
};

}  // namespace Brask::Tezra::StartScreen
