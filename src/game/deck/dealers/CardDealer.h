#pragma once
// The dealers of a run's deck. ShuffleCardDealer shuffles the deck and deals from the top;
// OrderedCardDealer keeps the order the cards were given in and deals from the bottom, so a card it
// puts "on top" is dealt last. Both send RedrawCardsEventArgs and the piles' CardDrawEventArgs on
// the bus given to them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/deck/dealers/ICardDealer.h"
#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Cardgame {

// The spell weights of the tuning data (TweakDataConfiguration::SpellWeights), read at each use.
using SpellWeightsSource = std::function<Runtime::OrderedDictionary<std::string, int32_t>()>;

class CardDealer : public ICardDealer {
public:
    // The bus may be null (no events); the weights are read only by the shuffle dealer.
    CardDealer(GameStates::IEventManager* eventManager, SpellWeightsSource spellWeights);

    bool HasCardsToDraw() const override;
    int32_t CountCardsToDraw() const override;
    int32_t CountCardsDiscarded() const override;
    int32_t NumberOfSpellSwapsCompleted() const override { return m_numberOfSpellSwapsCompleted; }
    void SetNumberOfSpellSwapsCompleted(int32_t value) override { m_numberOfSpellSwapsCompleted = value; }
    void Initialize(const std::vector<CardPtr>& drawPile, const std::vector<CardPtr>& discardPile, int32_t deckSeed,
                    const Run::IRun* run) override;
    void Initialize(const std::vector<CardPtr>& drawPile, const std::vector<CardPtr>& discardPile,
                    std::shared_ptr<DeckRandom> rng, const Run::IRun* run) override;
    void DiscardCard(const CardPtr& card) override;
    void DiscardCardToDrawPile(const CardPtr& card) override;
    void RestoreDiscardSnapshot(const std::vector<CardPtr>& snapshot) override;
    void RestoreDrawSnapshot(const std::vector<CardPtr>& snapshot) override;
    void MoveCardToTopOfDrawPile(const CardPtr& card) override;
    void MoveCardToTopOfDrawPile(const std::string& cardId) override;
    void MoveCardToRandomPositionOnTopOfDrawPile(const CardPtr& card, int32_t maxOffsetFromTop) override;
    CardPtr GetDrawPileCardByName(const std::string& name) const override;
    CardPtr GetDiscardedCardByName(const std::string& cardName) const override;
    void AddCardFromDiscardPile(const CardPtr& card) override;
    int32_t CountCardsOfTypes(bool countRegularBirds, bool countGuestBirds, bool countSpells,
                              bool fromDiscardPile) const override;
    void AddCardToDrawPile(const CardPtr& card) override;
    CardPtr DrawCardFromDrawPile() override;
    void Clear() override;
    const std::vector<CardPtr>& GetCardsInDrawPile() const override;
    void OnCardDiscarded(const CardPtr& card) override;
    bool CanRetrySpellSwap() const override;
    bool HasCard(const std::string& cardId) const override;
    const std::vector<CardPtr>& GetCardsInDiscardPile() const override;
    void RemoveFromDiscardPile(const CardPtr& card) override;
    // Both dealers: a random position of the draw pile, then the event.
    void DrawExtraCard(const CardPtr& card) override;

protected:
    virtual void InitDrawPile(const std::vector<CardPtr>& playerCards, const Run::IRun* run);
    virtual void PopulateCardPile(const std::vector<CardPtr>& playerCards);
    virtual void InitDiscardPile(const std::vector<CardPtr>& preDiscardedSpellCards, const Run::IRun* run);

    // The piles; InvalidOperationException before Initialize.
    DrawPile& Draw();
    DiscardPile& Discard();

    void SendRedraw(int32_t numberOfCards, bool fromAd, bool drawFromTop, bool pushCameraBackToSlingshot,
                    bool fromDestructometer, std::vector<CardPtr> cards);

    GameStates::IEventManager* m_eventManager;
    SpellWeightsSource m_spellWeights;
    std::unique_ptr<DrawPile> _drawPile;
    std::unique_ptr<DiscardPile> _discardPile;
    std::vector<CardPtr> _allCards;
    std::shared_ptr<DeckRandom> _random;

private:
    int32_t m_numberOfSpellSwapsCompleted = 0;
};

class ShuffleCardDealer final : public CardDealer {
public:
    using CardDealer::CardDealer;

    bool TryShuffleForMulligan(const std::vector<std::string>& cardsInHandBeforeMulligan) override;
    CardPtr RequestCardFromDiscardPile(const std::string& spellCardId) override;
    std::vector<CardPtr> RedrawCards(int32_t numberOfCards, float chanceToGetSpell, bool fromAd, bool drawFromTop,
                                     bool pushCameraBackToSlingshot, const std::string& prioritizedCard,
                                     bool fromDestructometer) override;
    std::vector<CardPtr> DrawCustomCards(const std::vector<CardPtr>& customCards) override;
    // Weighted by SpellWeights over the redrawable spells of the discard pile other than the current
    // replacement's identifier; always draws one integer. A spell without a weight, or with a
    // negative one, counts with weight 0 (logged once per call). The card stays in the pile.
    CardPtr GetRandomWeightedSpellFromDiscardPile(const CardPtr& currentSpellReplacement) override;
    CardPtr DrawRandomCard(float chanceOfSpell, bool fromDiscardPile) override;
    void AddCardToRandomPosition(const CardPtr& card) override;

protected:
    // Sorts by template identifier first (CompareIdentifiers, stable), so that the deck before the
    // shuffle does not depend on the order in which the cards were chosen.
    void PopulateCardPile(const std::vector<CardPtr>& playerCards) override;
    void InitDrawPile(const std::vector<CardPtr>& playerCards, const Run::IRun* run) override;
    void InitDiscardPile(const std::vector<CardPtr>& preDiscardedSpellCards, const Run::IRun* run) override;
};

class OrderedCardDealer final : public CardDealer {
public:
    using CardDealer::CardDealer;

    CardPtr DrawCardFromDrawPile() override;
    bool TryShuffleForMulligan(const std::vector<std::string>& cardsInHandBeforeMulligan) override;
    CardPtr RequestCardFromDiscardPile(const std::string& spellCardId) override;
    std::vector<CardPtr> RedrawCards(int32_t numberOfCards, float chanceToGetSpell, bool fromAd, bool drawFromTop,
                                     bool pushCameraBackToSlingshot, const std::string& prioritizedCard,
                                     bool fromDestructometer) override;
    // NotImplementedException "DrawCustomCards: Not implemented".
    std::vector<CardPtr> DrawCustomCards(const std::vector<CardPtr>& customCards) override;
    CardPtr GetRandomWeightedSpellFromDiscardPile(const CardPtr& currentSpellReplacement) override;
    CardPtr DrawRandomCard(float chanceOfSpell, bool fromDiscardPile) override;
    void AddCardToRandomPosition(const CardPtr& card) override;
};

// The invariant collation of card identifiers: letters compared ignoring case first, then, for
// identifiers equal but for case, lower case before upper case at the first difference. For
// identifiers of letters and digits of one case pattern it is the alphabetical order.
bool CompareIdentifiers(const std::string& a, const std::string& b);

}  // namespace Brask::Tezra::Cardgame
