/*
 * Picks the card dealer for a run and supplies the cards, bird and costume that go with the
 * golden-pig event. GoldenPigEventOf recognises that event from the run's start info, and both the
 * dealer choice and the meter's bird rest on it. In the golden-pig dealer the refill methods go
 * through RequestCardFromDiscardPile, which moves one card from the discard pile to the draw pile.
 * The event's deck comes from the player's card repository, and costumes come from the costume
 * controller.
 */
#include "game/run/setup/CardDealerChoice.h"

#include <utility>

#include "engine/Debug.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "runtime/Exception.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Cardgame {

using GameServer::Common::Models::Events::GameplayGoldenPigEventConfiguration;

// Narrows in three steps: the event type, the run logic, then the event itself. A dynamic_cast of
// a null pointer gives null, so absent logic or an absent event ends in null as well. The result
// is borrowed from the info's run logic and must not outlive it.
const GameplayGoldenPigEventConfiguration* GoldenPigEventOf(const GameStates::StartEventRunInfo& info) {
    if (info.EventType != GameStates::EventRunType::Gameplay) return nullptr;
    const auto* logic = dynamic_cast<const GameStates::GameplayEventRunLogic*>(info.RunLogic.get());
    if (logic == nullptr) return nullptr;
    return dynamic_cast<const GameplayGoldenPigEventConfiguration*>(logic->GameplayEvent.get());
}

CardDealerProvider::CardDealerProvider(GameStates::IEventManager* eventManager, SpellWeightsSource spellWeights)
    : m_eventManager(eventManager), m_spellWeights(std::move(spellWeights)) {}

std::unique_ptr<ICardDealer> CardDealerProvider::GetCardDealer(const Run::StartRunInfo& startRunInfo) const {
    if (const auto* info = dynamic_cast<const GameStates::StartEventRunInfo*>(&startRunInfo)) {
        // A fixed card order is tested first, so a golden-pig run that also sets this flag gets
        // the ordered dealer.
        if (info->UseSpecificCardOrder) return std::make_unique<OrderedCardDealer>(m_eventManager, m_spellWeights);
        if (GoldenPigEventOf(*info) != nullptr) {
            return std::make_unique<GoldenPigChallengeCardDealer>(m_eventManager, m_spellWeights);
        }
    }
    return std::make_unique<ShuffleCardDealer>(m_eventManager, m_spellWeights);
}

void GoldenPigChallengeCardDealer::InitDiscardPile(const std::vector<CardPtr>&, const Run::IRun* run) {
    _discardPile = std::make_unique<DiscardPile>(_random, run, m_eventManager);
}

CardPtr GoldenPigChallengeCardDealer::RequestCardFromDiscardPile(const std::string&) {
    CardPtr card = Discard().DrawTopCard();
    // The returned card is also the one now lying on the draw pile; callers get it for reference
    // and must not add it again.
    if (card) Draw().AddCard(card);
    return card;
}

std::vector<CardPtr> GoldenPigChallengeCardDealer::RedrawCards(int32_t numberOfCards, float, bool fromAd,
                                                               bool drawFromTop, bool pushCameraBackToSlingshot,
                                                               const std::string&, bool fromDestructometer) {
    CardPtr card = RequestCardFromDiscardPile(std::string());
    if (!card) return {};
    std::vector<CardPtr> redrawn{card};
    // The requested number is passed on unchanged: a request for 3 reports 3 together with a list
    // of one card. The early return above keeps an empty discard pile from sending anything.
    SendRedraw(numberOfCards, fromAd, drawFromTop, pushCameraBackToSlingshot, fromDestructometer, redrawn);
    return redrawn;
}

// Moves a card like a redraw does, but without calling SendRedraw.
void GoldenPigChallengeCardDealer::DrawExtraCard(const CardPtr&) { RequestCardFromDiscardPile(std::string()); }

CardPtr GoldenPigChallengeCardDealer::GetRandomWeightedSpellFromDiscardPile(const CardPtr&) {
    // No weights and no chance are involved: the top card is taken whatever its kind.
    return RequestCardFromDiscardPile(std::string());
}

CardPtr GoldenPigChallengeCardDealer::DrawRandomCard(float chanceOfSpell, bool fromDiscardPile) {
    // The casts give both branches the common base type, which the conditional needs to yield one
    // reference.
    CardPile& pile = fromDiscardPile ? static_cast<CardPile&>(Discard()) : static_cast<CardPile&>(Draw());
    return pile.DrawRandomCard(chanceOfSpell, true);
}

void GoldenPigChallengeCardDealer::AddCardToRandomPosition(const CardPtr& card) {
    Draw().AddCardToRandomPosition(card);
}

// Shuffles once and reports whether the former hand cards lie on top afterwards. The pile stays
// shuffled whichever answer comes back.
bool GoldenPigChallengeCardDealer::TryShuffleForMulligan(const std::vector<std::string>& cardsInHandBeforeMulligan) {
    Draw().Shuffle();
    return Draw().AreCardsOnTop(cardsInHandBeforeMulligan);
}

std::vector<CardPtr> GoldenPigChallengeCardDealer::DrawCustomCards(const std::vector<CardPtr>&) {
    throw Runtime::NotImplementedException("DrawCustomCards: Not implemented");
}

GoldenPigChallengeEventCardDealer::GoldenPigChallengeEventCardDealer(std::shared_ptr<Cards::IGameCardRepository> cards)
    : m_cards(std::move(cards)) {
    // The member is tested, not the parameter, which has been moved from by now.
    if (!m_cards) throw Runtime::ArgumentNullException("cards");
}

GameStates::CardList GoldenPigChallengeEventCardDealer::GetCards(const GameStates::GameplayEventPtr& gameplayEvent,
                                                                 int32_t) {
    // A null event also casts to null, so it ends in the same exception as an event of another
    // kind.
    const auto* configuration = dynamic_cast<const GameplayGoldenPigEventConfiguration*>(gameplayEvent.get());
    if (configuration == nullptr) throw Runtime::InvalidCastException("The gameplay event is no golden-pig event.");
    auto card = m_cards->GetCard(configuration->BirdIdentifier);
    if (!card) {
        Engine::Debug::LogError("[GoldenPigChallengeEventCardDealer] The player has no card " +
                                configuration->BirdIdentifier + "; the deck is empty.");
        return {};
    }
    return {card};
}

std::string DestructometerBirdProvider::GetDestructometerBird(const GameStates::StartEventRunInfo* info) {
    // Has to come first, since GoldenPigEventOf takes a reference.
    if (info == nullptr) return {};
    const auto* configuration = GoldenPigEventOf(*info);
    return configuration != nullptr ? configuration->BirdIdentifier : std::string();
}

BirdCustomizationProvider::BirdCustomizationProvider(
    std::shared_ptr<Costumes::IEquippedCostumeProvider> costumeController)
    : m_costumeController(std::move(costumeController)) {
    if (!m_costumeController) throw Runtime::ArgumentNullException("costumeController");
}

Costumes::CustomizationInfo BirdCustomizationProvider::GetCustomization(const std::string& birdIdentifier,
                                                                        const std::string& costumeIdentifier) {
    if (costumeIdentifier.empty()) {
        return m_costumeController->LoadPlayerOwnedCustomizationsFor(
            m_costumeController->GetEquippedPartForBird(birdIdentifier));
    }
    // The part id takes the costume first and the bird second, the reverse of this method's
    // parameters.
    return m_costumeController->LoadPlayerOwnedCustomizationsFor(
        Costumes::CostumePartId{costumeIdentifier, birdIdentifier});
}

}  // namespace Brask::Tezra::Cardgame
