/*
 * Keeps ordered piles of shared cards and adds, draws, moves and shuffles them. Single cards leave
 * through RemoveAt, which also refreshes the count of redrawable spells; draws by position or at
 * random then send an event, while removals by card or by name stay silent. The discard pile puts
 * a mark on cards passing through its AddCard, and the draw pile checks the order after a shuffle
 * and tries again if needed.
 */
#include "game/deck/piles/CardPile.h"

#include <algorithm>
#include <utility>

#include "game/run/IRun.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Cardgame {

namespace {

constexpr const char* AquilorCaller = "AquilorCaller";
constexpr const char* Blizzard = "Blizzard";
constexpr int32_t ExtraShuffles = 101;

}  // namespace

// Independent of the locale: 'Q' becomes 'q', and bytes outside A to Z come back unchanged.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsRedrawableSpell(const Cards::Card& card) {
    return card.CardTemplate().IsSpell && card.CardTemplate().IsRedrawable;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes must be compared first, because this form of std::equal reads as many characters
    // from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

CardPile::CardPile(std::shared_ptr<DeckRandom> randomizer, const Run::IRun* run,
                   GameStates::IEventManager* eventManager)
    : m_randomizer(std::move(randomizer)), m_run(run), m_eventManager(eventManager) {
    // Tests the member, since the parameter has already been moved from.
    if (!m_randomizer) throw Runtime::ArgumentNullException("randomizer");
}

// Counts afresh instead of adjusting, so any change of membership has to call it; reordering alone
// does not. Entries are dereferenced, so the pile must hold no null.
void CardPile::Recount() {
    m_numberOfRedrawableSpells = static_cast<int32_t>(
        std::count_if(m_cards.begin(), m_cards.end(), [](const CardPtr& card) { return IsRedrawableSpell(*card); }));
}

void CardPile::SendCardDraw() {
    if (m_eventManager != nullptr) m_eventManager->Send(CardDrawEventArgs{});
}

// The index is not checked; callers pass a valid one. Copying the pointer before the erase keeps
// the card alive when the pile held its last reference.
CardPtr CardPile::RemoveAt(size_t index) {
    CardPtr card = m_cards[index];
    m_cards.erase(m_cards.begin() + static_cast<std::ptrdiff_t>(index));
    Recount();
    return card;
}

void CardPile::AddCard(const CardPtr& card) {
    if (!card) return;
    m_cards.push_back(card);
    Recount();
}

void CardPile::AddCardToRandomPosition(const CardPtr& card) {
    AddCardToRandomPosition(card, 0, static_cast<int32_t>(m_cards.size()));
}

void CardPile::AddCardToRandomPosition(const CardPtr& card, int32_t minIndex, int32_t maxIndex) {
    // Drawn before the null test, so a null card still uses up one number and the generator's
    // sequence stays in step.
    const int32_t index = m_randomizer->Next(minIndex, maxIndex + 1);
    if (!card) return;
    // A range wider than the pile is tolerated: with 4 cards an index of 6 becomes 4, which
    // appends on top.
    const auto at = static_cast<size_t>(std::clamp(index, 0, static_cast<int32_t>(m_cards.size())));
    m_cards.insert(m_cards.begin() + static_cast<std::ptrdiff_t>(at), card);
    Recount();
}

bool CardPile::TryRemoveCard(const CardPtr& card) {
    auto found = std::find(m_cards.begin(), m_cards.end(), card);
    if (found == m_cards.end()) return false;
    RemoveAt(static_cast<size_t>(found - m_cards.begin()));
    return true;
}

void CardPile::PopulatePile(const std::vector<CardPtr>& cards) {
    // Appends to the present contents. AddCard is virtual, so a discard pile marks these cards,
    // and null entries are skipped.
    for (const auto& card : cards) AddCard(card);
}

void CardPile::RestoreSnapshot(const std::vector<CardPtr>& cards) {
    // Replaces the contents without going through AddCard, so HasBeenDiscarded stays as each card
    // carries it.
    m_cards = cards;
    Recount();
}

CardPtr CardPile::GetCardFromName(const std::string& name) const {
    for (const auto& card : m_cards) {
        if (EqualsIgnoringCase(card->CardTemplateIdentifier(), name)) return card;
    }
    return nullptr;
}

// The card is held by value: the caller's reference may be an element of this very pile.
void CardPile::MoveCardToTop(CardPtr card) {
    if (TryRemoveCard(card)) AddCard(card);
}

void CardPile::MoveCardToRandomPositionOnTop(CardPtr card, int32_t maxOffsetFromTop) {
    if (!TryRemoveCard(card)) return;
    const auto size = static_cast<int32_t>(m_cards.size());
    // The size is taken after the removal. With 10 cards left and an offset of 3 the index falls
    // in 7 to 10, where 10 is the very top; an offset beyond the size starts at the bottom.
    AddCardToRandomPosition(card, std::max(0, size - maxOffsetFromTop), size);
}

// An empty pile gives index -1, which DrawCardAtIndex answers with null and no event.
CardPtr CardPile::DrawTopCard() { return DrawCardAtIndex(static_cast<int32_t>(m_cards.size()) - 1); }

CardPtr CardPile::DrawBottomCard() { return DrawCardAtIndex(0); }

CardPtr CardPile::DrawCardAtIndex(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(m_cards.size())) return nullptr;
    CardPtr card = RemoveAt(static_cast<size_t>(index));
    SendCardDraw();
    return card;
}

CardPtr CardPile::DrawRandomCard(float chanceToGetSpell, bool allowBlizzardSpell) {
    if (m_cards.empty()) return nullptr;
    const bool spike = m_run != nullptr && m_run->IsDifficultySpike();
    const bool wantSpell = static_cast<float>(m_randomizer->NextDouble()) < chanceToGetSpell;

    // Holds positions, not cards, so the pick can be removed without another search; the pile must
    // not change before RemoveAt.
    std::vector<size_t> candidates;
    for (size_t i = 0; i < m_cards.size(); ++i) {
        const Cards::Card& card = *m_cards[i];
        const std::string& id = card.CardTemplateIdentifier();
        if (wantSpell) {
            if (!IsRedrawableSpell(card)) continue;
            if (spike && id == AquilorCaller) continue;
            if (!allowBlizzardSpell && id == Blizzard) continue;
        } else if (!card.CardTemplate().IsRedrawable || card.CardTemplate().IsSpell) {
            continue;
        }
        candidates.push_back(i);
    }
    // The fallback drops both the spell-or-bird choice and the Blizzard exclusion, but keeps the
    // one for a difficulty spike. A spell roll on a pile of birds alone therefore still yields a
    // bird.
    if (candidates.empty()) {
        for (size_t i = 0; i < m_cards.size(); ++i) {
            const Cards::Card& card = *m_cards[i];
            if (!card.CardTemplate().IsRedrawable) continue;
            if (spike && card.CardTemplateIdentifier() == AquilorCaller) continue;
            candidates.push_back(i);
        }
    }
    if (candidates.empty()) return nullptr;
    const size_t picked = candidates[static_cast<size_t>(m_randomizer->Next(static_cast<int32_t>(candidates.size())))];
    CardPtr card = RemoveAt(picked);
    SendCardDraw();
    return card;
}

CardPtr CardPile::DrawCardAndPrioritizeSpecificCard(const std::string& identifier,
                                                    float chanceToGetSpellIfDontFindPrioritizedCard) {
    if (m_cards.empty()) return nullptr;
    CardPtr card;
    // A hit uses no random number. After a miss the random draw may also return Blizzard.
    if (TryDrawSpecificCard(identifier, card)) return card;
    return DrawRandomCard(chanceToGetSpellIfDontFindPrioritizedCard, true);
}

bool CardPile::TryDrawSpecificCard(const std::string& identifier, CardPtr& card) {
    for (size_t i = 0; i < m_cards.size(); ++i) {
        if (m_cards[i]->CardTemplateIdentifier() == identifier) {
            card = RemoveAt(i);
            return true;
        }
    }
    card = nullptr;
    return false;
}

bool CardPile::AreCardsOnTop(const std::vector<std::string>& cardNames) const {
    // Also keeps the unsigned subtraction below from wrapping. With 10 cards and 3 names,
    // positions 7 to 9 are checked, in any order; an empty list gives true.
    if (m_cards.size() < cardNames.size()) return false;
    for (size_t i = m_cards.size() - cardNames.size(); i < m_cards.size(); ++i) {
        if (std::find(cardNames.begin(), cardNames.end(), m_cards[i]->CardTemplateIdentifier()) == cardNames.end())
            return false;
    }
    return true;
}

void CardPile::Shuffle() { ShuffleOnce(); }

void CardPile::ShuffleOnce() {
    auto n = static_cast<int32_t>(m_cards.size());
    while (n > 1) {
        // With n = 4, k is 0 to 3 and the card at k trades places with index 3, which is then
        // settled. k may equal that index, so a card can stay where it is.
        const int32_t k = m_randomizer->Next(n);
        --n;
        std::swap(m_cards[static_cast<size_t>(k)], m_cards[static_cast<size_t>(n)]);
    }
}

void DiscardPile::AddCard(const CardPtr& card) {
    if (card) card->HasBeenDiscarded = true;
    CardPile::AddCard(card);
}

void DiscardPile::RemoveBlizzard() {
    if (auto blizzard = GetCardFromName(Blizzard)) TryRemoveCard(blizzard);
}

CardPtr DrawPile::DrawTopCard() { return CardPile::DrawTopCard(); }

void DrawPile::Shuffle() {
    ShuffleOnce();
    // The bound is needed because some piles can never pass, such as one made of five spells.
    for (int32_t i = 0; i < ExtraShuffles && !ValidateShuffling(); ++i) ShuffleOnce();
}

bool DrawPile::ValidateShuffling() const {
    int32_t inARow = 0;
    for (const auto& card : m_cards) {
        // Spell, spell, bird, spell counts 1, 2, 0, 1 and passes; a third spell in a row reaches 3
        // and fails.
        inARow = card->CardTemplate().IsSpell ? inARow + 1 : 0;
        if (inARow > 2) return false;
    }
    return true;
}

}  // namespace Brask::Tezra::Cardgame
