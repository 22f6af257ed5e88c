#pragma once
// The choice of a run's card dealer, and the golden-pig challenge: a gameplay live event played
// with one bird, whose deck holds that one card and whose every refill brings the last discarded
// card back instead of drawing new ones; the bird the get-bird-back meter gives back in it; and
// the costume a bird's card and launched form wear.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/ports/run/RunServices.h"
#include "game/deck/dealers/CardDealer.h"
#include "game/orchestration/runs/EventCardDealers.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::GameStates {
struct StartEventRunInfo;
}

namespace Brask::Tezra::GameServer::Common::Models::Events {
class GameplayGoldenPigEventConfiguration;
}

namespace Brask::Tezra::Cardgame {

// The golden-pig configuration of the gameplay event of an event run's logic, or null.
const GameServer::Common::Models::Events::GameplayGoldenPigEventConfiguration* GoldenPigEventOf(
    const GameStates::StartEventRunInfo& info);

class CardDealerProvider {
public:
    // The bus and the spell weights go to the dealers made.
    CardDealerProvider(GameStates::IEventManager* eventManager, SpellWeightsSource spellWeights);

    // A new dealer: ordered for an event run with UseSpecificCardOrder, the golden-pig dealer for a
    // gameplay event run of a golden-pig event, else a shuffling one.
    std::unique_ptr<ICardDealer> GetCardDealer(const Run::StartRunInfo& startRunInfo) const;

private:
    GameStates::IEventManager* m_eventManager;
    SpellWeightsSource m_spellWeights;
};

// Refills take back the top card of the discard pile, one at a time: at most one card moves per
// redraw whatever number is asked, and an empty discard pile gives nothing and sends nothing.
class GoldenPigChallengeCardDealer final : public CardDealer {
public:
    using CardDealer::CardDealer;

    // The identifier is ignored: the top card of the discard pile goes onto the draw pile.
    CardPtr RequestCardFromDiscardPile(const std::string& identifier) override;
    std::vector<CardPtr> RedrawCards(int32_t numberOfCards, float chanceToGetSpell, bool fromAd, bool drawFromTop,
                                     bool pushCameraBackToSlingshot, const std::string& prioritizedCard,
                                     bool fromDestructometer) override;
    // The given card is ignored.
    void DrawExtraCard(const CardPtr& card) override;
    CardPtr GetRandomWeightedSpellFromDiscardPile(const CardPtr& currentSpellReplacement) override;
    CardPtr DrawRandomCard(float chanceOfSpell, bool fromDiscardPile) override;
    void AddCardToRandomPosition(const CardPtr& card) override;
    bool TryShuffleForMulligan(const std::vector<std::string>& cardsInHandBeforeMulligan) override;
    // NotImplementedException "DrawCustomCards: Not implemented".
    std::vector<CardPtr> DrawCustomCards(const std::vector<CardPtr>& customCards) override;

protected:
    // An empty discard pile; the pre-discarded spells are ignored.
    void InitDiscardPile(const std::vector<CardPtr>& preDiscardedSpellCards, const Run::IRun* run) override;
};

// The player's card of the event's bird, alone; the tile index is ignored. InvalidCastException
// for an event that is no golden-pig event; an unowned bird gives an empty deck (logged).
class GoldenPigChallengeEventCardDealer final : public GameStates::IEventCardDealer {
public:
    explicit GoldenPigChallengeEventCardDealer(std::shared_ptr<Cards::IGameCardRepository> cards);
    GameStates::CardList GetCards(const GameStates::GameplayEventPtr& gameplayEvent, int32_t tileIndex) override;

private:
    std::shared_ptr<Cards::IGameCardRepository> m_cards;
};

class DestructometerBirdProvider {
public:
    // The golden-pig event's bird; "" for no info, a run that is no gameplay event run, or another
    // gameplay event.
    static std::string GetDestructometerBird(const GameStates::StartEventRunInfo* info);
};

}  // namespace Brask::Tezra::Cardgame

namespace Brask::Tezra::Gameplay::Birds {

class IBirdCustomizationProvider {
public:
    virtual ~IBirdCustomizationProvider() = default;
    virtual Costumes::CustomizationInfo GetCustomization(const std::string& birdIdentifier,
                                                         const std::string& costumeIdentifier) = 0;
};

}  // namespace Brask::Tezra::Gameplay::Birds

namespace Brask::Tezra::Cardgame {

// The costume of a bird's card and launched form: the costume it wears without a costume set, else
// that set for that bird, owned or not as the costume controller decides.
class BirdCustomizationProvider final : public Gameplay::Birds::IBirdCustomizationProvider {
public:
    using Interfaces = std::tuple<Gameplay::Birds::IBirdCustomizationProvider>;
    using Dependencies = std::tuple<std::shared_ptr<Costumes::IEquippedCostumeProvider>>;

    explicit BirdCustomizationProvider(std::shared_ptr<Costumes::IEquippedCostumeProvider> costumeController);
    Costumes::CustomizationInfo GetCustomization(const std::string& birdIdentifier,
                                                 const std::string& costumeIdentifier) override;

private:
    std::shared_ptr<Costumes::IEquippedCostumeProvider> m_costumeController;
};

}  // namespace Brask::Tezra::Cardgame
