#pragma once
// The draw pile and the discard pile of a run's deck. Index 0 is the bottom, the last card the top.
// Cards compare by identity: a pile may hold two cards of one template, and removing one never
// removes its twin. Every random decision draws from the run's deck generator (shared with the
// dealer and the other pile) in a fixed order of steps, so the same seed and the same actions give
// the same deck. Nothing here raises for a missing card or an empty pile.
//
// Lookups by identifier: GetCardFromName and RemoveBlizzard ignore letter case; named draws
// (TryDrawSpecificCard, the prioritised draw), the random-draw exclusions and AreCardsOnTop compare
// exactly.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/system/SystemRandom.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "player/sections/flock/cards/Card.h"

namespace Brask::Tezra::Run {
class IRun;
}

namespace Brask::Tezra::Cardgame {

using CardPtr = std::shared_ptr<Cards::Card>;
using DeckRandom = Commons::System::SystemRandom;

// A card left a pile by position or at random.
class CardDrawEventArgs final : public GameStates::GameBaseEventArgs {};

// Identifiers compared ignoring letter case (ASCII, the same in every culture).
char LowerAscii(char c);
bool EqualsIgnoringCase(const std::string& a, const std::string& b);
// A spell that may come back from the discard pile.
bool IsRedrawableSpell(const Cards::Card& card);

class CardPile {
public:
    // The generator is required; the run (read for its difficulty-spike flag) and the bus may be
    // null (no spike; no events).
    CardPile(std::shared_ptr<DeckRandom> randomizer, const Run::IRun* run, GameStates::IEventManager* eventManager);
    virtual ~CardPile() = default;

    const std::vector<CardPtr>& Cards() const { return m_cards; }
    int32_t NumberOfRedrawableSpells() const { return m_numberOfRedrawableSpells; }

    virtual void AddCard(const CardPtr& card);
    virtual CardPtr DrawTopCard();
    virtual void Shuffle();

    // Draws Next(minIndex, maxIndex + 1) and inserts before that index; the one-argument form
    // spans the bottom to the top, both included (one integer is drawn also on an empty pile).
    void AddCardToRandomPosition(const CardPtr& card);
    void AddCardToRandomPosition(const CardPtr& card, int32_t minIndex, int32_t maxIndex);
    bool TryRemoveCard(const CardPtr& card);
    void PopulatePile(const std::vector<CardPtr>& cards);
    void RestoreSnapshot(const std::vector<CardPtr>& cards);
    CardPtr GetCardFromName(const std::string& name) const;
    void MoveCardToTop(CardPtr card);
    // Within the top maxOffsetFromTop + 1 positions.
    void MoveCardToRandomPositionOnTop(CardPtr card, int32_t maxOffsetFromTop);
    CardPtr DrawBottomCard();
    CardPtr DrawCardAtIndex(int32_t index);
    // One double (narrowed to single precision) chooses spells or birds; a non-empty candidate list
    // costs one integer, and an empty one falls back to every redrawable card (one more integer
    // when that list is not empty). An empty pile draws nothing.
    CardPtr DrawRandomCard(float chanceToGetSpell, bool allowBlizzardSpell);
    // The first card of exactly that identifier (no event), else a random one.
    CardPtr DrawCardAndPrioritizeSpecificCard(const std::string& identifier,
                                              float chanceToGetSpellIfDontFindPrioritizedCard);
    bool TryDrawSpecificCard(const std::string& identifier, CardPtr& card);
    // True when each of the top cardNames.size() cards is named in the list.
    bool AreCardsOnTop(const std::vector<std::string>& cardNames) const;

protected:
    // Fisher-Yates from the end: k = Next(n), n - 1, swap.
    void ShuffleOnce();
    void Recount();
    void SendCardDraw();
    CardPtr RemoveAt(size_t index);

    std::shared_ptr<DeckRandom> m_randomizer;
    const Run::IRun* m_run;
    GameStates::IEventManager* m_eventManager;
    std::vector<CardPtr> m_cards;

private:
    int32_t m_numberOfRedrawableSpells = 0;
};

class DiscardPile final : public CardPile {
public:
    using CardPile::CardPile;
    // Marks the card discarded.
    void AddCard(const CardPtr& card) override;
    // The first "Blizzard" (letter case ignored) leaves the pile.
    void RemoveBlizzard();
};

class DrawPile final : public CardPile {
public:
    using CardPile::CardPile;
    CardPtr DrawTopCard() override;
    // Shuffles, then reshuffles while ValidateShuffling refuses, at most 101 more times; the last
    // shuffle's order stands unchecked.
    void Shuffle() override;
    // False when more than two spells lie in a row.
    bool ValidateShuffling() const;
};

}  // namespace Brask::Tezra::Cardgame
