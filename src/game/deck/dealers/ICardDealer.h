#pragma once
// The deck of the current run (IRun::CardDealer): its draw and discard piles and every operation
// the run performs on them. Lookups by identifier in a pile ignore letter case; named and
// prioritised draws compare exactly.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/deck/piles/CardPile.h"

namespace Brask::Tezra::Cardgame {

class ICardDealer {
public:
    virtual ~ICardDealer() = default;

    virtual bool HasCardsToDraw() const = 0;
    virtual int32_t CountCardsToDraw() const = 0;
    virtual int32_t CountCardsDiscarded() const = 0;
    virtual int32_t NumberOfSpellSwapsCompleted() const = 0;
    virtual void SetNumberOfSpellSwapsCompleted(int32_t value) = 0;
    // Seeds the deck generator, then fills the draw pile and the discard pile, in that order.
    virtual void Initialize(const std::vector<CardPtr>& drawPile, const std::vector<CardPtr>& discardPile,
                            int32_t deckSeed, const Run::IRun* run) = 0;
    virtual void Initialize(const std::vector<CardPtr>& drawPile, const std::vector<CardPtr>& discardPile,
                            std::shared_ptr<DeckRandom> rng, const Run::IRun* run) = 0;
    virtual void DiscardCard(const CardPtr& card) = 0;
    virtual void DiscardCardToDrawPile(const CardPtr& card) = 0;
    virtual void RestoreDiscardSnapshot(const std::vector<CardPtr>& snapshot) = 0;
    virtual void RestoreDrawSnapshot(const std::vector<CardPtr>& snapshot) = 0;
    virtual void MoveCardToTopOfDrawPile(const CardPtr& card) = 0;
    virtual void MoveCardToTopOfDrawPile(const std::string& cardId) = 0;
    virtual void MoveCardToRandomPositionOnTopOfDrawPile(const CardPtr& card, int32_t maxOffsetFromTop) = 0;
    virtual CardPtr GetDrawPileCardByName(const std::string& name) const = 0;
    virtual CardPtr GetDiscardedCardByName(const std::string& cardName) const = 0;
    virtual void AddCardFromDiscardPile(const CardPtr& card) = 0;
    virtual int32_t CountCardsOfTypes(bool countRegularBirds, bool countGuestBirds, bool countSpells,
                                      bool fromDiscardPile) const = 0;
    // True when the old hand ended on top again (the caller should try again).
    virtual bool TryShuffleForMulligan(const std::vector<std::string>& cardsInHandBeforeMulligan) = 0;
    virtual void AddCardToDrawPile(const CardPtr& card) = 0;
    virtual CardPtr RequestCardFromDiscardPile(const std::string& spellCardId) = 0;
    virtual CardPtr DrawCardFromDrawPile() = 0;
    virtual void Clear() = 0;
    virtual const std::vector<CardPtr>& GetCardsInDrawPile() const = 0;
    virtual std::vector<CardPtr> RedrawCards(int32_t numberOfCards, float chanceToGetSpell, bool fromAd,
                                             bool drawFromTop, bool pushCameraBackToSlingshot,
                                             const std::string& prioritizedCard, bool fromDestructometer) = 0;
    virtual std::vector<CardPtr> DrawCustomCards(const std::vector<CardPtr>& customCards) = 0;
    virtual void DrawExtraCard(const CardPtr& card) = 0;
    virtual void OnCardDiscarded(const CardPtr& card) = 0;
    virtual bool CanRetrySpellSwap() const = 0;
    virtual CardPtr GetRandomWeightedSpellFromDiscardPile(const CardPtr& currentSpellReplacement) = 0;
    virtual CardPtr DrawRandomCard(float chanceOfSpell, bool fromDiscardPile) = 0;
    virtual void AddCardToRandomPosition(const CardPtr& card) = 0;
    virtual bool HasCard(const std::string& cardId) const = 0;
    virtual const std::vector<CardPtr>& GetCardsInDiscardPile() const = 0;
    virtual void RemoveFromDiscardPile(const CardPtr& card) = 0;
};

}  // namespace Brask::Tezra::Cardgame
