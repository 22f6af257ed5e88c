/*
 * Keeps a run's draw pile and discard pile, moves cards between them, and announces redraws on the
 * event bus. The base class holds the moves common to both dealers; the shuffle dealer picks cards
 * with the deck's generator, while the ordered dealer works from the bottom of each pile.
 * Initialize has to come first: it stores one generator, shares it with both piles and fills them.
 * Before that, the operations that go through Draw() or Discard() throw, while the plain queries
 * answer as if the piles were empty.
 */
#include "game/deck/dealers/CardDealer.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/Debug.h"
#include "game/deck/dealers/RedrawCardsEventArgs.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Cardgame {

namespace {

const std::vector<CardPtr> NoCards;

}  // namespace

// Returns false for identical strings, as a sort comparator must.
bool CompareIdentifiers(const std::string& a, const std::string& b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const char x = LowerAscii(a[i]);
        const char y = LowerAscii(b[i]);
        if (x != y) return x < y;
    }
    // Length decides before case does: "red" comes before "REDS", and so does "RED".
    if (a.size() != b.size()) return a.size() < b.size();
    // ASCII gives lower case the larger codes, hence the reversed test: 'r' (114) is greater than
    // 'R' (82), so "red" sorts before "Red".
    for (size_t i = 0; i < common; ++i) {
        // Equal but for case: lower case first.
        if (a[i] != b[i]) return a[i] > b[i];
    }
    return false;
}

CardDealer::CardDealer(GameStates::IEventManager* eventManager, SpellWeightsSource spellWeights)
    : m_eventManager(eventManager), m_spellWeights(std::move(spellWeights)) {}

DrawPile& CardDealer::Draw() {
    if (!_drawPile) throw Runtime::InvalidOperationException("The run's deck is used before it was initialised.");
    return *_drawPile;
}

DiscardPile& CardDealer::Discard() {
    if (!_discardPile) throw Runtime::InvalidOperationException("The run's deck is used before it was initialised.");
    return *_discardPile;
}

bool CardDealer::HasCardsToDraw() const { return _drawPile && !_drawPile->Cards().empty(); }

int32_t CardDealer::CountCardsToDraw() const { return _drawPile ? static_cast<int32_t>(_drawPile->Cards().size()) : 0; }

int32_t CardDealer::CountCardsDiscarded() const {
    return _discardPile ? static_cast<int32_t>(_discardPile->Cards().size()) : 0;
}

void CardDealer::Initialize(const std::vector<CardPtr>& drawPile, const std::vector<CardPtr>& discardPile,
                            int32_t deckSeed, const Run::IRun* run) {
    Initialize(drawPile, discardPile, std::make_shared<DeckRandom>(deckSeed), run);
}

void CardDealer::Initialize(const std::vector<CardPtr>& drawPile, const std::vector<CardPtr>& discardPile,
                            std::shared_ptr<DeckRandom> rng, const Run::IRun* run) {
    // Checked before anything is assigned, so a null generator leaves the dealer in its previous
    // state.
    if (!rng) throw Runtime::ArgumentNullException("rng");
    // Must be set before the two calls below, because both pile constructors receive it.
    _random = std::move(rng);
    // These are virtual calls, and the shuffle dealer shuffles in each. The piles share one
    // generator, so swapping the calls would change which pile uses it first, and with it the deck
    // a seed produces.
    InitDrawPile(drawPile, run);
    InitDiscardPile(discardPile, run);
}

void CardDealer::InitDrawPile(const std::vector<CardPtr>& playerCards, const Run::IRun* run) {
    _drawPile = std::make_unique<DrawPile>(_random, run, m_eventManager);
    for (const auto& card : playerCards) {
        if (!card) continue;
        // Cards entering through the draw pile start with both flags cleared; RedrawCards later
        // reads IsBorrowed to decide whether a card goes back. Cards handed to InitDiscardPile
        // keep their flags.
        card->HasBeenDiscarded = false;
        card->IsBorrowed = false;
    }
    // Virtual: the shuffle dealer sorts the cards here before they reach the pile.
    PopulateCardPile(playerCards);
}

void CardDealer::PopulateCardPile(const std::vector<CardPtr>& playerCards) {
    for (const auto& card : playerCards) {
        if (!card) continue;
        // A record of the starting cards, kept apart from the piles. Moves do not touch it and
        // only Clear empties it, so HasCard still finds a card that has been dealt. Cards added
        // later are not recorded here.
        _allCards.push_back(card);
        Draw().AddCard(card);
    }
}

void CardDealer::InitDiscardPile(const std::vector<CardPtr>& preDiscardedSpellCards, const Run::IRun* run) {
    _discardPile = std::make_unique<DiscardPile>(_random, run, m_eventManager);
    for (const auto& card : preDiscardedSpellCards) {
        if (!card) continue;
        _allCards.push_back(card);
        Discard().AddCard(card);
    }
}

void CardDealer::DiscardCard(const CardPtr& card) {
    // The card goes into the pile first, so that the reaction below works on a discard pile that
    // already holds it.
    Discard().AddCard(card);
    OnCardDiscarded(card);
}

void CardDealer::OnCardDiscarded(const CardPtr& card) {
    if (card && card->CardTemplateIdentifier() == "ZoruDevu") Discard().RemoveBlizzard();
}

// Does not pass through OnCardDiscarded, since the card never enters the discard pile.
void CardDealer::DiscardCardToDrawPile(const CardPtr& card) { Draw().AddCard(card); }

void CardDealer::AddCardToDrawPile(const CardPtr& card) { Draw().AddCard(card); }

void CardDealer::RestoreDiscardSnapshot(const std::vector<CardPtr>& snapshot) { Discard().RestoreSnapshot(snapshot); }

void CardDealer::RestoreDrawSnapshot(const std::vector<CardPtr>& snapshot) { Draw().RestoreSnapshot(snapshot); }

void CardDealer::MoveCardToTopOfDrawPile(const CardPtr& card) { Draw().MoveCardToTop(card); }

void CardDealer::MoveCardToTopOfDrawPile(const std::string& cardId) {
    // An identifier that is not in the draw pile changes nothing.
    if (auto card = Draw().GetCardFromName(cardId)) Draw().MoveCardToTop(card);
}

void CardDealer::MoveCardToRandomPositionOnTopOfDrawPile(const CardPtr& card, int32_t maxOffsetFromTop) {
    Draw().MoveCardToRandomPositionOnTop(card, maxOffsetFromTop);
}

CardPtr CardDealer::GetDrawPileCardByName(const std::string& name) const {
    return _drawPile ? _drawPile->GetCardFromName(name) : nullptr;
}

CardPtr CardDealer::GetDiscardedCardByName(const std::string& cardName) const {
    return _discardPile ? _discardPile->GetCardFromName(cardName) : nullptr;
}

void CardDealer::AddCardFromDiscardPile(const CardPtr& card) {
    // The card is added only if it really left the discard pile; otherwise a card already dealt or
    // already in the draw pile could end up there twice.
    if (Discard().TryRemoveCard(card)) Draw().AddCard(card);
}

int32_t CardDealer::CountCardsOfTypes(bool countRegularBirds, bool countGuestBirds, bool countSpells,
                                      bool fromDiscardPile) const {
    const std::vector<CardPtr>& cards = fromDiscardPile ? GetCardsInDiscardPile() : GetCardsInDrawPile();
    // With this flag set the answer is the size of the whole pile, and the other two flags are not
    // read.
    if (countRegularBirds) return static_cast<int32_t>(cards.size());
    // A card that is both a spell and a guest counts once. With one spell and one guest among four
    // cards, asking for both kinds gives 2, and asking for none gives 0.
    return static_cast<int32_t>(std::count_if(cards.begin(), cards.end(), [&](const CardPtr& card) {
        return (countSpells && card->CardTemplate().IsSpell) || (countGuestBirds && card->CardTemplate().IsGuest);
    }));
}

CardPtr CardDealer::DrawCardFromDrawPile() { return _drawPile ? _drawPile->DrawTopCard() : nullptr; }

// The piles are given empty snapshots rather than destroyed, and the generator stays, so the
// dealer can take cards again without another Initialize.
void CardDealer::Clear() {
    if (_drawPile) _drawPile->RestoreSnapshot({});
    if (_discardPile) _discardPile->RestoreSnapshot({});
    _allCards.clear();
}

// Callers get a reference, not a copy: it must not be kept across Initialize, which replaces the
// pile.
const std::vector<CardPtr>& CardDealer::GetCardsInDrawPile() const { return _drawPile ? _drawPile->Cards() : NoCards; }

const std::vector<CardPtr>& CardDealer::GetCardsInDiscardPile() const {
    return _discardPile ? _discardPile->Cards() : NoCards;
}

bool CardDealer::CanRetrySpellSwap() const { return _discardPile && _discardPile->NumberOfRedrawableSpells() > 1; }

bool CardDealer::HasCard(const std::string& cardId) const {
    // The piles are asked first because they also know cards added after Initialize. The record
    // below covers starting cards that are in neither pile, and compares the identifier exactly,
    // case included.
    if (GetDiscardedCardByName(cardId) || GetDrawPileCardByName(cardId)) return true;
    return std::any_of(_allCards.begin(), _allCards.end(),
                       [&](const CardPtr& card) { return card->CardTemplateIdentifier() == cardId; });
}

void CardDealer::RemoveFromDiscardPile(const CardPtr& card) { Discard().TryRemoveCard(card); }

void CardDealer::DrawExtraCard(const CardPtr& card) {
    // Inserted before the event is sent, because SendRedraw reads the pile size at that moment:
    // with 4 cards in the pile, listeners are told 5.
    Draw().AddCardToRandomPosition(card);
    SendRedraw(1, false, false, false, false, {card});
}

void CardDealer::SendRedraw(int32_t numberOfCards, bool fromAd, bool drawFromTop, bool pushCameraBackToSlingshot,
                            bool fromDestructometer, std::vector<CardPtr> cards) {
    if (m_eventManager == nullptr) return;
    m_eventManager->Send(RedrawCardsEventArgs{numberOfCards, fromAd, drawFromTop, pushCameraBackToSlingshot,
                                              CountCardsToDraw(), fromDestructometer, std::move(cards)});
}

// --- ShuffleCardDealer ---

void ShuffleCardDealer::PopulateCardPile(const std::vector<CardPtr>& playerCards) {
    // A sorted copy, so the caller's list keeps its order. Null entries are dropped here because
    // the comparator dereferences both cards.
    std::vector<CardPtr> sorted;
    for (const auto& card : playerCards) {
        if (card) sorted.push_back(card);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const CardPtr& a, const CardPtr& b) {
        return CompareIdentifiers(a->CardTemplateIdentifier(), b->CardTemplateIdentifier());
    });
    CardDealer::PopulateCardPile(sorted);
}

void ShuffleCardDealer::InitDrawPile(const std::vector<CardPtr>& playerCards, const Run::IRun* run) {
    CardDealer::InitDrawPile(playerCards, run);
    // Comes after the base call, which fills the pile in sorted order through PopulateCardPile;
    // the shuffle thus starts from an order that does not depend on how the cards were listed.
    Draw().Shuffle();
}

void ShuffleCardDealer::InitDiscardPile(const std::vector<CardPtr>& preDiscardedSpellCards, const Run::IRun* run) {
    // The base call does not sort these cards, so this shuffle starts from the order in which they
    // were given.
    CardDealer::InitDiscardPile(preDiscardedSpellCards, run);
    Discard().Shuffle();
}

bool ShuffleCardDealer::TryShuffleForMulligan(const std::vector<std::string>& cardsInHandBeforeMulligan) {
    // One shuffle per call; trying again is left to the caller, and each try moves the generator
    // on.
    Draw().Shuffle();
    return Draw().AreCardsOnTop(cardsInHandBeforeMulligan);
}

CardPtr ShuffleCardDealer::RequestCardFromDiscardPile(const std::string& spellCardId) {
    if (Discard().NumberOfRedrawableSpells() == 0) return nullptr;
    CardPtr card;
    // The named spell is preferred; failing that, a random draw with a spell chance of 1 replaces
    // it. The guard above returns before any draw if there is no redrawable spell.
    if (Discard().TryDrawSpecificCard(spellCardId, card)) return card;
    return Discard().DrawRandomCard(1.0f, true);
}

std::vector<CardPtr> ShuffleCardDealer::RedrawCards(int32_t numberOfCards, float chanceToGetSpell, bool fromAd,
                                                    bool drawFromTop, bool pushCameraBackToSlingshot,
                                                    const std::string& prioritizedCard, bool fromDestructometer) {
    std::vector<CardPtr> redrawn;
    for (int32_t i = 0; i < numberOfCards; ++i) {
        CardPtr card;
        // A prioritised name takes precedence over drawFromTop, which is then only passed on to
        // the event.
        const bool prioritized = !prioritizedCard.empty();
        if (!prioritized) {
            card = drawFromTop ? Discard().DrawTopCard() : Discard().DrawRandomCard(chanceToGetSpell, !fromAd);
        } else {
            card = Discard().DrawCardAndPrioritizeSpecificCard(prioritizedCard, chanceToGetSpell);
        }
        // A failed draw is skipped and the loop goes on, so the result can be shorter than the
        // request: asking for 3 with 2 cards available returns 2, while the event still carries 3
        // as its number of cards.
        if (!card) continue;
        // A borrowed card leaves the run's piles.
        if (!card->IsBorrowed) {
            if (prioritized) Draw().AddCard(card);
            else Draw().AddCardToRandomPosition(card);
        }
        // Borrowed cards are listed too, so the draw pile may have grown by fewer cards than the
        // list holds.
        redrawn.push_back(card);
    }
    if (!redrawn.empty())
        SendRedraw(numberOfCards, fromAd, drawFromTop, pushCameraBackToSlingshot, fromDestructometer, redrawn);
    return redrawn;
}

std::vector<CardPtr> ShuffleCardDealer::DrawCustomCards(const std::vector<CardPtr>& customCards) {
    std::vector<CardPtr> inserted;
    for (const auto& custom : customCards) {
        if (!custom) continue;
        CardPtr card;
        // A discarded card with the same identifier is used in place of the given object, which
        // avoids a second copy in the deck. The given card itself goes in only when there is no
        // such card.
        if (!Discard().TryDrawSpecificCard(custom->CardTemplateIdentifier(), card)) card = custom;
        Draw().AddCardToRandomPosition(card);
        inserted.push_back(card);
    }
    if (!inserted.empty()) SendRedraw(static_cast<int32_t>(inserted.size()), false, false, true, false, inserted);
    return inserted;
}

CardPtr ShuffleCardDealer::GetRandomWeightedSpellFromDiscardPile(const CardPtr& currentSpellReplacement) {
    // Read once, so one call uses one set of weights throughout. Without a source the table is
    // empty and each spell gets weight 0.
    const Runtime::OrderedDictionary<std::string, int32_t> weights =
        m_spellWeights ? m_spellWeights() : Runtime::OrderedDictionary<std::string, int32_t>{};
    std::vector<std::pair<CardPtr, int64_t>> listed;
    // 64 bits wide, because several int32 weights can add up to more than an int32 holds.
    int64_t total = 0;
    std::string unweighted;
    for (const auto& card : Discard().Cards()) {
        if (!IsRedrawableSpell(*card)) continue;
        const std::string& id = card->CardTemplateIdentifier();
        int64_t weight = 0;
        auto found = weights.find(id);
        if (found == weights.end() || found->second < 0) {
            unweighted += unweighted.empty() ? id : ", " + id;
        } else {
            weight = found->second;
        }
        // Tested after the weight lookup, so the current replacement is still reported if its
        // weight is unusable, yet adds nothing to the list or the total.
        if (currentSpellReplacement && currentSpellReplacement->CardTemplateIdentifier() == id) continue;
        listed.emplace_back(card, weight);
        total += weight;
    }
    if (!unweighted.empty())
        Engine::Debug::LogError("Spells without a usable weight in SpellWeights count with weight 0: " + unweighted);

    // The generator takes an int32 bound, so a larger total is cut to the int32 maximum.
    const auto bound = static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
    const int32_t r = _random->Next(bound);
    int64_t sum = 0;
    for (const auto& [card, weight] : listed) {
        sum += weight;
        // Picks the first card whose running sum passes r. With weights 3, 0 and 2 the total is 5:
        // r from 0 to 2 picks the first card, 3 or 4 the third. The strict comparison keeps a card
        // of weight 0 from being picked.
        if (sum > r) return card;
    }
    // Reached when no candidate was listed or all of them have weight 0.
    return nullptr;
}

CardPtr ShuffleCardDealer::DrawRandomCard(float chanceOfSpell, bool fromDiscardPile) {
    CardPile& pile = fromDiscardPile ? static_cast<CardPile&>(Discard()) : static_cast<CardPile&>(Draw());
    return pile.DrawRandomCard(chanceOfSpell, true);
}

void ShuffleCardDealer::AddCardToRandomPosition(const CardPtr& card) { Draw().AddCardToRandomPosition(card); }

// --- OrderedCardDealer ---

CardPtr OrderedCardDealer::DrawCardFromDrawPile() { return _drawPile ? _drawPile->DrawBottomCard() : nullptr; }

bool OrderedCardDealer::TryShuffleForMulligan(const std::vector<std::string>& cardsInHandBeforeMulligan) {
    // Nothing is shuffled, so asking again without moving cards compares the same order.
    return Draw().AreCardsOnTop(cardsInHandBeforeMulligan);
}

CardPtr OrderedCardDealer::RequestCardFromDiscardPile(const std::string& spellCardId) {
    const auto& cards = Discard().Cards();
    // front() on an empty vector is undefined, so this test must come first.
    if (cards.empty()) return nullptr;
    const CardPtr& bottom = cards.front();
    // Only the bottom card is considered, and it stays in the pile. With A at the bottom and B
    // above it, a request for B returns null.
    return IsRedrawableSpell(*bottom) && bottom->CardTemplateIdentifier() == spellCardId ? bottom : nullptr;
}

std::vector<CardPtr> OrderedCardDealer::RedrawCards(int32_t numberOfCards, float, bool fromAd, bool drawFromTop,
                                                    bool pushCameraBackToSlingshot, const std::string&,
                                                    bool fromDestructometer) {
    std::vector<CardPtr> redrawn;
    for (int32_t i = 0; i < numberOfCards; ++i) {
        // The spell chance and the prioritised name are ignored, and drawFromTop only reaches the
        // event. Discards A, B, C from the bottom up go back as A, then B, when two are asked for.
        CardPtr card = Discard().DrawBottomCard();
        if (!card) continue;
        Draw().AddCard(card);
        redrawn.push_back(card);
    }
    if (!redrawn.empty())
        SendRedraw(numberOfCards, fromAd, drawFromTop, pushCameraBackToSlingshot, fromDestructometer, redrawn);
    return redrawn;
}

std::vector<CardPtr> OrderedCardDealer::DrawCustomCards(const std::vector<CardPtr>&) {
    throw Runtime::NotImplementedException("DrawCustomCards: Not implemented");
}

CardPtr OrderedCardDealer::GetRandomWeightedSpellFromDiscardPile(const CardPtr& currentSpellReplacement) {
    const auto& cards = Discard().Cards();
    if (cards.empty()) return nullptr;
    const CardPtr& bottom = cards.front();
    // Uses neither weights nor the generator: the bottom card is the sole candidate, and if it is
    // unsuitable the cards above it are not tried.
    if (!IsRedrawableSpell(*bottom)) return nullptr;
    if (currentSpellReplacement &&
        currentSpellReplacement->CardTemplateIdentifier() == bottom->CardTemplateIdentifier())
        return nullptr;
    return bottom;
}

CardPtr OrderedCardDealer::DrawRandomCard(float, bool fromDiscardPile) {
    // Takes from the same end as DrawCardFromDrawPile, so drawing from the draw pile here takes
    // the card that would have been dealt next.
    return fromDiscardPile ? Discard().DrawBottomCard() : Draw().DrawBottomCard();
}

// Keeps the order fixed by using a plain add. DrawExtraCard does not come through here; it calls
// the pile's random insertion directly.
void OrderedCardDealer::AddCardToRandomPosition(const CardPtr& card) { Draw().AddCard(card); }

}  // namespace Brask::Tezra::Cardgame
