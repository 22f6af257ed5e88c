/*
 * Turns stored bird ids into decks and hands out repositories that work them out again at each
 * Load. Validate is the common gate for the selected deck: both loading and saving pass through
 * it, so what gets stored is already deduplicated, ordered and cut to size. The selected deck is
 * topped up from the owned birds when it is short, and the unselected deck is what remains of the
 * full id list after it. Each repository carries its own copy of the factory, which shares the
 * underlying services.
 */
#include "game/deck/ports/flock/DeckRepositories.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "flock/cards/FlockCardServices.h"
#include "player/controller/PlayerDataController.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::BuildYourDeck {

namespace {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

class SelectedDeckRepository final : public IDeckRepository {
public:
    SelectedDeckRepository(DeckRepositoryFactory factory, std::shared_ptr<Player::IPlayerDataStorageController> save)
        : m_factory(std::move(factory)), m_save(std::move(save)) {}
    // Loading can also write: with a storage controller, LoadSelected stores the corrected ids. A
    // null controller turns those writes off.
    Deck Load() override { return m_factory.LoadSelected(m_save.get()); }
    void Save(const Deck& deck) override { m_factory.SaveSelected(deck, m_save.get()); }

private:
    DeckRepositoryFactory m_factory;
    std::shared_ptr<Player::IPlayerDataStorageController> m_save;
};

// A deck computed anew by a function at every Load.
class ComputedDeckRepository final : public IReadOnlyDeckRepository {
public:
    explicit ComputedDeckRepository(std::function<Deck()> load) : m_load(std::move(load)) {}
    Deck Load() override { return m_load(); }

private:
    std::function<Deck()> m_load;
};

}  // namespace

std::vector<std::string> Deck::Ids() const {
    std::vector<std::string> ids;
    for (const Card& card : Cards) ids.push_back(card.Id);
    return ids;
}

DeckRepositoryFactory::DeckRepositoryFactory(
    std::shared_ptr<ConfigurationProvider> configuration, std::shared_ptr<Commons::Logging::IDebugLogger> logger,
    std::shared_ptr<DeckDataProvider> deckData, std::shared_ptr<ICardIdsRepository> ownedIds,
    std::shared_ptr<ICardIdsRepository> allIds,
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds)
    : m_configuration(std::move(configuration)),
      m_logger(std::move(logger)),
      m_deckData(std::move(deckData)),
      m_ownedIds(std::move(ownedIds)),
      m_allIds(std::move(allIds)),
      m_birdIds(std::move(birdIds)) {
    // Just these three are required. Without a configuration the default deck size applies,
    // without a logger errors go unreported, and without bird ids every id maps to Unknown.
    if (!m_deckData) throw Runtime::ArgumentNullException("deckData");
    if (!m_ownedIds) throw Runtime::ArgumentNullException("ownedIds");
    if (!m_allIds) throw Runtime::ArgumentNullException("allIds");
}

int32_t DeckRepositoryFactory::MaxDeckSize() const {
    return m_configuration ? m_configuration->GetConfiguration().MaxDeckSize
                           : Flock::BuildYourDeckConfiguration{}.MaxDeckSize;
}

// An id outside the released birds is logged and returned as Unknown, not refused; callers decide
// whether to keep it.
Card DeckRepositoryFactory::ToCard(const std::string& id) const {
    if (m_birdIds && Contains(Cards::AllReleasedBirdIds(*m_birdIds), id)) return Card{id, CardType::Bird};
    if (m_logger)
        m_logger->LogError(
            Runtime::Format("Can't map id {0} to a card type, returning {1}.", id, ToString(CardType::Unknown)));
    return Card{id, CardType::Unknown};
}

// Given c, a, x, a, b with x unknown, an order of a, b, c and a limit of 2, the birds are first c,
// a, b, then sorted to a, b, c and cut to a, b. The cut follows the order of AllIds, not the order
// given.
Deck DeckRepositoryFactory::Validate(const std::vector<std::string>& ids) const {
    std::vector<std::string> birds;
    for (const std::string& id : ids)
        if (!Contains(birds, id) && ToCard(id).Type == CardType::Bird) birds.push_back(id);
    const std::vector<std::string> order = AllIds();
    auto position = [&order](const std::string& id) {
        // An id missing from the list gets the list's size as its position and so sorts last; the
        // stable sort keeps several such ids in their given order.
        return static_cast<size_t>(std::find(order.begin(), order.end(), id) - order.begin());
    };
    std::stable_sort(birds.begin(), birds.end(),
                     [&](const std::string& a, const std::string& b) { return position(a) < position(b); });
    // A negative size would become a huge unsigned number and lift the limit, so it is raised to
    // 0, which gives an empty deck.
    const auto limit = static_cast<size_t>(std::max(0, MaxDeckSize()));
    if (birds.size() > limit) birds.resize(limit);
    Deck deck;
    for (auto& id : birds) deck.Cards.push_back(Card{std::move(id), CardType::Bird});
    return deck;
}

Deck DeckRepositoryFactory::LoadSelected(Player::IPlayerDataStorageController* save) const {
    auto section = m_deckData->Value();
    const std::vector<std::string> saved = section ? section->CardIds : std::vector<std::string>{};
    Deck validated = Validate(saved);
    // Writes only when validation changed something, so an already valid deck costs no save.
    if (save && section && validated.Ids() != saved) {
        section->CardIds = validated.Ids();
        save->SaveToLocalStorage();
    }
    const auto target = static_cast<size_t>(std::max(0, MaxDeckSize()));
    if (validated.Cards.size() == target) return validated;
    std::vector<std::string> refill = validated.Ids();
    // Owned ids may repeat those already in the list; the Validate call that follows removes the
    // duplicates.
    for (auto& id : Validate(OwnedIds()).Ids()) refill.push_back(std::move(id));
    Deck refilled = Validate(refill);
    // Only a full deck is stored. If the limit is 5 and just 3 birds are available, the short deck
    // is returned unsaved and the refill runs again at the next load.
    if (save && section && refilled.Cards.size() == target) {
        section->CardIds = refilled.Ids();
        save->SaveToLocalStorage();
    }
    return refilled;
}

void DeckRepositoryFactory::SaveSelected(const Deck& deck, Player::IPlayerDataStorageController* save) const {
    auto section = m_deckData->Value();
    // Without a section there is nowhere to put the ids, so the deck is dropped silently and
    // storage is not touched.
    if (!section) return;
    section->CardIds = Validate(deck.Ids()).Ids();
    if (save) save->SaveToLocalStorage();
}

std::shared_ptr<IDeckRepository> DeckRepositoryFactory::CreateSelectedDeckRepository(
    std::shared_ptr<Player::IPlayerDataStorageController> storageController) const {
    return std::make_shared<SelectedDeckRepository>(*this, std::move(storageController));
}

std::shared_ptr<IReadOnlyDeckRepository> DeckRepositoryFactory::CreateReadOnlySelectedDeckRepository() const {
    // The null controller makes Load leave the section and local storage as they are, though the
    // returned deck is still validated and refilled.
    return std::make_shared<SelectedDeckRepository>(*this, nullptr);
}

std::shared_ptr<IReadOnlyDeckRepository> DeckRepositoryFactory::CreateUnselectedDeckRepository() const {
    // The function outlives this call and may outlive the factory, so it captures a copy instead
    // of this.
    DeckRepositoryFactory self = *this;
    return std::make_shared<ComputedDeckRepository>([self] {
        // Uses the refilled selection, so a bird added only to fill a short deck does not show up
        // as unselected. The null controller keeps this query from saving.
        const std::vector<std::string> selected = self.LoadSelected(nullptr).Ids();
        Deck deck;
        for (const std::string& id : self.AllIds())
            if (!Contains(selected, id)) deck.Cards.push_back(self.ToCard(id));
        return deck;
    });
}

std::shared_ptr<IReadOnlyDeckRepository> DeckRepositoryFactory::CreateLockedDeckRepository() const {
    DeckRepositoryFactory self = *this;
    return std::make_shared<ComputedDeckRepository>([self] {
        const std::vector<std::string> owned = self.OwnedIds();
        Deck deck;
        // Follows the order of AllIds, with no size limit; ids of Unknown type stay in the deck.
        for (const std::string& id : self.AllIds())
            if (!Contains(owned, id)) deck.Cards.push_back(self.ToCard(id));
        return deck;
    });
}

std::shared_ptr<IReadOnlyDeckRepository> DeckRepositoryFactory::CreateCardIdsDeckRepository() const {
    DeckRepositoryFactory self = *this;
    return std::make_shared<ComputedDeckRepository>([self] {
        Deck deck;
        // Skips Validate, so the owned ids keep their order, any repeats and their full number.
        for (const std::string& id : self.OwnedIds()) deck.Cards.push_back(self.ToCard(id));
        return deck;
    });
}

}  // namespace Brask::Tezra::BuildYourDeck
