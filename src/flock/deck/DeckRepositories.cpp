/*
 * Builds the player's selected deck, and the decks derived from it, out of small stacked
 * repositories. Ids from the player data or an id list become typed cards; a filter then drops
 * unaccepted types and repeats, sorts the rest and cuts them to the maximum size, and a deck of
 * another size is merged with the owned cards. Loading through the writable stack can also save
 * the corrected or completed deck, while the read-only stack works out its result without saving.
 * The unselected and locked decks are differences computed anew at each load. Cards are matched by
 * id alone throughout.
 */
#include "flock/deck/DeckRepositories.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "flock/cards/FlockCardServices.h"
#include "player/controller/PlayerDataController.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::BuildYourDeck {

namespace {

bool DeckRepositoriesContains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool ContainsCard(const std::vector<Card>& cards, const Card& card) {
    return std::any_of(cards.begin(), cards.end(), [&card](const Card& other) { return SameCard(other, card); });
}

// Keeps the order, repeats and unknown ids of the list; removing them is left to the validation
// filter.
Deck Typed(const std::vector<std::string>& ids, ICardRepository& cards) {
    Deck deck;
    for (const std::string& id : ids) deck.Cards.push_back(cards.Get(id));
    return deck;
}

// The all-bird ids as cards, for the derived decks.
class AllBirdsDeck final : public IReadOnlyDeckRepository {
public:
    explicit AllBirdsDeck(std::shared_ptr<ICardIdsRepository> ids) : m_ids(std::move(ids)) {}
    // Marks each id as a bird without looking it up, so no unknown-id error is logged here. The
    // differences built on it compare ids only, so the assumed type cannot change which cards they
    // keep.
    Deck Load() override {
        Deck deck;
        // The id is moved out of the list, so GetCardIds has to hand over a list of its own rather
        // than shared storage.
        for (auto& id : m_ids->GetCardIds()) deck.Cards.push_back(Card{std::move(id), CardType::Bird});
        return deck;
    }

private:
    std::shared_ptr<ICardIdsRepository> m_ids;
};

}  // namespace

std::vector<std::string> Deck::Ids() const {
    std::vector<std::string> ids;
    for (const Card& card : Cards) ids.push_back(card.Id);
    return ids;
}

// The type is ignored: the same id typed once as Bird and once as Unknown counts as one card, both
// when repeats are dropped and when decks are compared.
bool SameCard(const Card& a, const Card& b) { return a.Id == b.Id; }

// Order counts as well as content: {a, b} and {b, a} differ, which is how a deck that was merely
// reordered by the filter is noticed. Decks of different length are unequal.
bool SameDeck(const Deck& a, const Deck& b) {
    return std::equal(a.Cards.begin(), a.Cards.end(), b.Cards.begin(), b.Cards.end(), SameCard);
}

// Without a provider the limit is the default member value of the configuration struct. The result
// is not clamped, so callers have to cope with zero or a negative number.
int32_t MaxDeckSize(ConfigurationProvider* configuration) {
    return configuration ? configuration->GetConfiguration().MaxDeckSize
                         : Flock::BuildYourDeckConfiguration{}.MaxDeckSize;
}

CardRepository::CardRepository(std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds,
                               std::shared_ptr<ICardIdsRepository> spellIds,
                               std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_birdIds(std::move(birdIds)), m_spellIds(std::move(spellIds)), m_logger(std::move(logger)) {}

// Birds are tried before spells, so an id in both lists becomes a bird. A null source is skipped.
// An id found nowhere still yields a card, typed Unknown, which a filter accepting only birds then
// drops. Both lists are fetched and searched again on each call, so typing a long deck repeats
// that work per id.
Card CardRepository::Get(const std::string& id) {
    if (m_birdIds && DeckRepositoriesContains(Cards::AllReleasedBirdIds(*m_birdIds), id))
        return Card{id, CardType::Bird};
    if (m_spellIds && DeckRepositoriesContains(m_spellIds->GetCardIds(), id)) return Card{id, CardType::Spell};
    if (m_logger)
        m_logger->LogError(
            Runtime::Format("Can't map id {0} to a card type, returning {1}.", id, ToString(CardType::Unknown)));
    return Card{id, CardType::Unknown};
}

CardOrderProvider::CardOrderProvider(std::shared_ptr<ICardIdsRepository> order,
                                     std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_order(std::move(order)), m_logger(std::move(logger)) {
    if (!m_order) throw Runtime::ArgumentNullException("order");
}

int32_t CardOrderProvider::GetCardOrder(const Card& card) {
    // The positions are read once, on first use, and kept for the life of this object; a later
    // change of the id list is not seen. The counter also advances on a repeated id, so a, b, a, c
    // gives a=0, b=1, c=3. The gap is harmless because the numbers serve only for comparison.
    if (!m_positions) {
        m_positions.emplace();
        int32_t position = 0;
        // A repeated id keeps its first position.
        for (auto& id : m_order->GetCardIds()) m_positions->emplace(std::move(id), position++);
    }
    const auto found = m_positions->find(card.Id);
    if (found != m_positions->end()) return found->second;
    if (m_logger) m_logger->LogError("Can't find order value for card " + card.Id + ", returning default order value.");
    // Zero is also the position of the first id in the list, so an unlisted card ties with that
    // one and sorts to the front instead of the end.
    return 0;
}

DeckValidationFilter::DeckValidationFilter(std::shared_ptr<ConfigurationProvider> configuration,
                                           std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                                           std::shared_ptr<ICardOrderProvider> order, std::set<CardType> acceptedTypes)
    : m_configuration(std::move(configuration)),
      m_logger(std::move(logger)),
      m_order(std::move(order)),
      m_acceptedTypes(std::move(acceptedTypes)) {
    if (!m_order) throw Runtime::ArgumentNullException("order");
}

// Type check and removal of repeats come first, then sorting, then the cut, so rejected cards use
// up no places. The cut follows the card order, not the order of the input: with a limit of 3 and
// the order a, b, c, d, the deck d, b, d, a, c becomes d, b, a, c, then a, b, c, d, and ends as a,
// b, c.
Deck DeckValidationFilter::Filter(const Deck& deck) {
    std::vector<Card> cards;
    for (const Card& card : deck.Cards) {
        if (!m_acceptedTypes.contains(card.Type)) {
            if (m_logger)
                m_logger->LogError(Runtime::Format("The deck doesn't accept cards of type {0}", ToString(card.Type)));
            continue;
        }
        if (!ContainsCard(cards, card)) cards.push_back(card);
    }
    std::vector<std::pair<int32_t, Card>> ordered;
    for (Card& card : cards) {
        // The order has to be read before the card is moved into the pair, since the lookup needs
        // its id.
        const int32_t order = m_order->GetCardOrder(card);
        ordered.emplace_back(order, std::move(card));
    }
    // A stable sort keeps cards with equal order, such as several unlisted ones at 0, in their
    // incoming sequence, so filtering the same deck again gives the same result.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // A negative limit is raised to 0 before the cast; as a size_t it would turn into a huge
    // number and switch the cut off.
    const auto limit = static_cast<size_t>(std::max(0, MaxDeckSize(m_configuration.get())));
    if (ordered.size() > limit) ordered.resize(limit);
    Deck result;
    for (auto& entry : ordered) result.Cards.push_back(std::move(entry.second));
    return result;
}

DeckMerger::DeckMerger(std::shared_ptr<IDeckValidationFilter> filter) : m_filter(std::move(filter)) {
    if (!m_filter) throw Runtime::ArgumentNullException("filter");
}

// Neither deck has precedence in the result, because the filter sorts the joined cards and cuts
// them by card order. For a card in both decks, the entry from the first one is kept.
Deck DeckMerger::Merge(const Deck& a, const Deck& b) {
    Deck both = a;
    both.Cards.insert(both.Cards.end(), b.Cards.begin(), b.Cards.end());
    return m_filter->Filter(both);
}

CardIdsDeckRepository::CardIdsDeckRepository(std::shared_ptr<ICardIdsRepository> ids,
                                             std::shared_ptr<ICardRepository> cards)
    : m_ids(std::move(ids)), m_cards(std::move(cards)) {
    if (!m_ids) throw Runtime::ArgumentNullException("ids");
    if (!m_cards) throw Runtime::ArgumentNullException("cards");
}

Deck CardIdsDeckRepository::Load() { return Typed(m_ids->GetCardIds(), *m_cards); }

ReadOnlyPersistentDeckRepository::ReadOnlyPersistentDeckRepository(std::shared_ptr<ICardRepository> cards,
                                                                   std::shared_ptr<DeckDataProvider> data)
    : m_cards(std::move(cards)), m_data(std::move(data)) {
    if (!m_cards) throw Runtime::ArgumentNullException("cards");
    if (!m_data) throw Runtime::ArgumentNullException("data");
}

// A missing player section reads as an empty deck, which the composite repository then fills from
// its fallback.
Deck ReadOnlyPersistentDeckRepository::Load() {
    auto section = m_data->Value();
    return section ? Typed(section->CardIds, *m_cards) : Deck{};
}

// The read-only part takes a copy of the data provider and m_data takes the original, so
// m_readOnly has to be declared before m_data; otherwise it would receive a null pointer and
// throw. Its constructor also does the null checks for cards and data. The storage may be null.
PersistentDeckRepository::PersistentDeckRepository(std::shared_ptr<ICardRepository> cards,
                                                   std::shared_ptr<DeckDataProvider> data,
                                                   std::shared_ptr<Player::IPlayerDataStorageController> storage)
    : m_readOnly(std::move(cards), data), m_data(std::move(data)), m_storage(std::move(storage)) {}

void PersistentDeckRepository::Save(const Deck& deck) {
    auto section = m_data->Value();
    // Without a section there is no player document to write into.
    if (!section) return;
    // Only ids are stored, so types are looked up again on the next load. The section is changed
    // before the storage is asked to save; without a storage the change stays in the section.
    section->CardIds = deck.Ids();
    if (m_storage) m_storage->SaveToLocalStorage();
}

ReadOnlyValidatedDeckRepository::ReadOnlyValidatedDeckRepository(std::shared_ptr<IReadOnlyDeckRepository> inner,
                                                                 std::shared_ptr<IDeckValidationFilter> filter)
    : m_inner(std::move(inner)), m_filter(std::move(filter)) {
    if (!m_inner) throw Runtime::ArgumentNullException("inner");
    if (!m_filter) throw Runtime::ArgumentNullException("filter");
}

Deck ReadOnlyValidatedDeckRepository::Load() { return m_filter->Filter(m_inner->Load()); }

ValidatedDeckRepository::ValidatedDeckRepository(std::shared_ptr<IDeckRepository> inner,
                                                 std::shared_ptr<IDeckValidationFilter> filter)
    : m_inner(std::move(inner)), m_filter(std::move(filter)) {
    if (!m_inner) throw Runtime::ArgumentNullException("inner");
    if (!m_filter) throw Runtime::ArgumentNullException("filter");
}

// Loading can write: when the filter changed anything, the corrected deck is saved at once. Stored
// ids c, a, a with the order a, b, c are returned and saved as a, c. A deck that already passes
// unchanged causes no save.
Deck ValidatedDeckRepository::Load() {
    const Deck loaded = m_inner->Load();
    Deck filtered = m_filter->Filter(loaded);
    if (!SameDeck(filtered, loaded)) m_inner->Save(filtered);
    return filtered;
}

// Filters before writing, so a caller's order is replaced by the card order and cards beyond the
// limit are not stored.
void ValidatedDeckRepository::Save(const Deck& deck) { m_inner->Save(m_filter->Filter(deck)); }

ReadOnlyCompositeDeckRepository::ReadOnlyCompositeDeckRepository(
    std::shared_ptr<IReadOnlyDeckRepository> defaultRepository,
    std::shared_ptr<IReadOnlyDeckRepository> fallbackRepository, std::shared_ptr<IDeckMerger> merger,
    std::shared_ptr<ConfigurationProvider> configuration)
    : m_default(std::move(defaultRepository)),
      m_fallback(std::move(fallbackRepository)),
      m_merger(std::move(merger)),
      m_configuration(std::move(configuration)) {
    if (!m_default) throw Runtime::ArgumentNullException("defaultRepository");
    if (!m_fallback) throw Runtime::ArgumentNullException("fallbackRepository");
    if (!m_merger) throw Runtime::ArgumentNullException("merger");
}

Deck ReadOnlyCompositeDeckRepository::Load() {
    Deck deck = m_default->Load();
    // A full deck is returned as it is and the fallback is not loaded. std::cmp_equal compares the
    // unsigned size with the signed limit by value, so a negative limit matches no size and leads
    // to the merge.
    if (std::cmp_equal(deck.Cards.size(), MaxDeckSize(m_configuration.get()))) return deck;
    return m_merger->Merge(deck, m_fallback->Load());
}

// The default repository and the configuration are copied into m_readOnly and moved into their own
// members afterwards, which requires m_readOnly to be declared first.
CompositeDeckRepository::CompositeDeckRepository(std::shared_ptr<IDeckRepository> defaultRepository,
                                                 std::shared_ptr<IReadOnlyDeckRepository> fallbackRepository,
                                                 std::shared_ptr<IDeckMerger> merger,
                                                 std::shared_ptr<ConfigurationProvider> configuration)
    : m_readOnly(defaultRepository, std::move(fallbackRepository), std::move(merger), configuration),
      m_default(std::move(defaultRepository)),
      m_configuration(std::move(configuration)) {}

Deck CompositeDeckRepository::Load() {
    Deck deck = m_readOnly.Load();
    const int32_t full = MaxDeckSize(m_configuration.get());
    // Saves only a deck that the fallback completed. With a limit of 4, a stored deck of 2 merged
    // to 4 is saved; one merged to just 3 is not, and is worked out again at the next load. The
    // second load of the default deck tells a completed deck from one that was already full, and
    // is skipped when the result is not full.
    if (std::cmp_equal(deck.Cards.size(), full) && !std::cmp_equal(m_default->Load().Cards.size(), full))
        m_default->Save(deck);
    return deck;
}

// Writes the deck without topping it up; a short one is completed at the next Load.
void CompositeDeckRepository::Save(const Deck& deck) { m_default->Save(deck); }

DifferenceDeckRepository::DifferenceDeckRepository(std::shared_ptr<IReadOnlyDeckRepository> a,
                                                   std::shared_ptr<IReadOnlyDeckRepository> b)
    : m_a(std::move(a)), m_b(std::move(b)) {
    if (!m_a) throw Runtime::ArgumentNullException("a");
    if (!m_b) throw Runtime::ArgumentNullException("b");
}

Deck DifferenceDeckRepository::Load() {
    const Deck excluded = m_b->Load();
    Deck deck;
    // The loop binds to a member of the returned temporary, which keeps the whole deck alive until
    // the loop ends. The result follows the order of the first deck, holds each id once and is not
    // cut to the maximum size.
    for (const Card& card : m_a->Load().Cards)
        if (!ContainsCard(excluded.Cards, card) && !ContainsCard(deck.Cards, card)) deck.Cards.push_back(card);
    return deck;
}

// The card repository is given m_logger because the logger parameter has already been moved from,
// so m_logger has to be declared before m_cards. Configuration, logger, bird ids and spell ids may
// be null, as the classes that use them check for it.
DeckRepositoryFactory::DeckRepositoryFactory(
    std::shared_ptr<ConfigurationProvider> configuration, std::shared_ptr<Commons::Logging::IDebugLogger> logger,
    std::shared_ptr<DeckDataProvider> deckData, std::shared_ptr<ICardIdsRepository> ownedIds,
    std::shared_ptr<ICardIdsRepository> allIds,
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds,
    std::shared_ptr<ICardIdsRepository> spellIds)
    : m_configuration(std::move(configuration)),
      m_logger(std::move(logger)),
      m_deckData(std::move(deckData)),
      m_ownedIds(std::move(ownedIds)),
      m_allIds(std::move(allIds)),
      m_cards(std::make_shared<CardRepository>(std::move(birdIds), std::move(spellIds), m_logger)) {
    if (!m_deckData) throw Runtime::ArgumentNullException("deckData");
    if (!m_ownedIds) throw Runtime::ArgumentNullException("ownedIds");
    if (!m_allIds) throw Runtime::ArgumentNullException("allIds");
}

// Accepts birds only and sorts by position in the list of all ids. Each call makes a new order
// provider, so each filter reads and keeps its own copy of the positions.
std::shared_ptr<IDeckValidationFilter> DeckRepositoryFactory::CreateDeckValidationFilter() const {
    return std::make_shared<DeckValidationFilter>(m_configuration, m_logger,
                                                  std::make_shared<CardOrderProvider>(m_allIds, m_logger),
                                                  std::set<CardType>{CardType::Bird});
}

// The filter wraps the persistent repository, so it applies to both reading and saving, and a load
// may write a corrected deck back.
std::shared_ptr<IDeckRepository> DeckRepositoryFactory::CreateDefaultRepository(
    std::shared_ptr<IDeckValidationFilter> filter,
    std::shared_ptr<Player::IPlayerDataStorageController> storageController) const {
    return std::make_shared<ValidatedDeckRepository>(
        std::make_shared<PersistentDeckRepository>(m_cards, m_deckData, std::move(storageController)),
        std::move(filter));
}

std::shared_ptr<IReadOnlyDeckRepository> DeckRepositoryFactory::CreateReadOnlyDefaultRepository(
    std::shared_ptr<IDeckValidationFilter> filter) const {
    return std::make_shared<ReadOnlyValidatedDeckRepository>(
        std::make_shared<ReadOnlyPersistentDeckRepository>(m_cards, m_deckData), std::move(filter));
}

// Yields the owned birds that come first in the card order, up to the maximum deck size.
std::shared_ptr<IReadOnlyDeckRepository> DeckRepositoryFactory::CreateFallbackRepository(
    std::shared_ptr<IDeckValidationFilter> filter) const {
    return std::make_shared<ReadOnlyValidatedDeckRepository>(CreateCardIdsDeckRepository(), std::move(filter));
}

std::shared_ptr<IDeckRepository> DeckRepositoryFactory::CreateSelectedDeckRepository(
    std::shared_ptr<Player::IPlayerDataStorageController> storageController) const {
    // One filter serves the stored deck, the fallback and the merge, so all three agree on order,
    // accepted types and size, and the positions are read once for the whole stack.
    auto filter = CreateDeckValidationFilter();
    return std::make_shared<CompositeDeckRepository>(CreateDefaultRepository(filter, std::move(storageController)),
                                                     CreateFallbackRepository(filter),
                                                     std::make_shared<DeckMerger>(filter), m_configuration);
}

std::shared_ptr<IReadOnlyDeckRepository> DeckRepositoryFactory::CreateReadOnlySelectedDeckRepository() const {
    auto filter = CreateDeckValidationFilter();
    return std::make_shared<ReadOnlyCompositeDeckRepository>(CreateReadOnlyDefaultRepository(filter),
                                                             CreateFallbackRepository(filter),
                                                             std::make_shared<DeckMerger>(filter), m_configuration);
}

// Takes the selected deck from the read-only stack, so listing the other birds saves nothing.
// Birds the player does not own are included: with a, b, c, d in all, a and b selected and only a,
// b, c owned, the result is c, d.
std::shared_ptr<IReadOnlyDeckRepository> DeckRepositoryFactory::CreateUnselectedDeckRepository() const {
    return std::make_shared<DifferenceDeckRepository>(std::make_shared<AllBirdsDeck>(m_allIds),
                                                      CreateReadOnlySelectedDeckRepository());
}

std::shared_ptr<IReadOnlyDeckRepository> DeckRepositoryFactory::CreateLockedDeckRepository() const {
    return std::make_shared<DifferenceDeckRepository>(std::make_shared<AllBirdsDeck>(m_allIds),
                                                      std::make_shared<AllBirdsDeck>(m_ownedIds));
}

// The owned cards with their looked-up types, unfiltered: spells, repeats and unknown ids are
// still in it, and it has no size limit.
std::shared_ptr<IReadOnlyDeckRepository> DeckRepositoryFactory::CreateCardIdsDeckRepository() const {
    return std::make_shared<CardIdsDeckRepository>(m_ownedIds, m_cards);
}

}  // namespace Brask::Tezra::BuildYourDeck
