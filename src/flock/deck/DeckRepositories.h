#pragma once
// The player's decks: deck entries, the typing and ordering of card ids, the validation every
// loaded or saved selected deck passes, and the repositories that load and save the selected deck
// and derive the unselected and locked decks from it.
//
// A selected deck keeps accepted (bird) cards only, drops repeats (first kept), sorts stably in the
// all-bird order and is cut to MaxDeckSize, read at each call. A cleaned deck that differs from the
// saved one is saved back; a deck short of MaxDeckSize is refilled from the owned birds and saved
// only when the refill makes it full. Repositories hold no deck: every Load reads its sources
// afresh.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "player/sections/flock/DeckPersistentData.h"
#include "player/sections/flock/config/BuildYourDeckConfiguration.h"
#include "runtime/Enum.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Player {
class IPlayerDataStorageController;
}

namespace Brask::Tezra::BuildYourDeck {

enum class CardType : int32_t { Unknown = 0, Bird = 1, Spell = 2 };
TEZRA_ENUM(CardType, Unknown, Bird, Spell)

struct Card {
    std::string Id;
    CardType Type = CardType::Unknown;
    bool operator==(const Card&) const = default;
};

struct Deck {
    std::vector<Card> Cards;
    std::vector<std::string> Ids() const;
};

// The repositories compare cards by id alone (ordinal), decks card by card in order.
bool SameCard(const Card& a, const Card& b);
bool SameDeck(const Deck& a, const Deck& b);

class IReadOnlyDeckRepository {
public:
    virtual ~IReadOnlyDeckRepository() = default;
    virtual Deck Load() = 0;
};

class IDeckRepository : public IReadOnlyDeckRepository {
public:
    virtual void Save(const Deck& deck) = 0;
};

class ICardIdsRepository {
public:
    virtual ~ICardIdsRepository() = default;
    virtual std::vector<std::string> GetCardIds() = 0;
};

using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Flock::BuildYourDeckConfiguration>;
using DeckDataProvider = Commons::Persistence::IPersistentDataProvider<Flock::DeckPersistentData>;

class ICardRepository {
public:
    virtual ~ICardRepository() = default;
    virtual Card Get(const std::string& id) = 0;
};

// Bird for a released bird, Spell for a known spell id, else Unknown (logged).
class CardRepository final : public ICardRepository {
public:
    // `spellIds` may be null: no id is then a spell.
    CardRepository(std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds,
                   std::shared_ptr<ICardIdsRepository> spellIds,
                   std::shared_ptr<Commons::Logging::IDebugLogger> logger);
    Card Get(const std::string& id) override;

private:
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> m_birdIds;
    std::shared_ptr<ICardIdsRepository> m_spellIds;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

class ICardOrderProvider {
public:
    virtual ~ICardOrderProvider() = default;
    virtual int32_t GetCardOrder(const Card& card) = 0;
};

// The zero-based position of a card's id in the ordered source, read once on first use; an id
// missing from it is ordered first (logged).
class CardOrderProvider final : public ICardOrderProvider {
public:
    CardOrderProvider(std::shared_ptr<ICardIdsRepository> order,
                      std::shared_ptr<Commons::Logging::IDebugLogger> logger);
    int32_t GetCardOrder(const Card& card) override;

private:
    std::shared_ptr<ICardIdsRepository> m_order;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::optional<std::unordered_map<std::string, int32_t>> m_positions;
};

class IDeckValidationFilter {
public:
    virtual ~IDeckValidationFilter() = default;
    virtual Deck Filter(const Deck& deck) = 0;
};

// Accepted types only (others logged), no repeats (first kept), stable sort by card order, cut to
// MaxDeckSize (8 without a configuration). Ownership is not checked.
class DeckValidationFilter final : public IDeckValidationFilter {
public:
    DeckValidationFilter(std::shared_ptr<ConfigurationProvider> configuration,
                         std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                         std::shared_ptr<ICardOrderProvider> order, std::set<CardType> acceptedTypes);
    Deck Filter(const Deck& deck) override;

private:
    std::shared_ptr<ConfigurationProvider> m_configuration;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::shared_ptr<ICardOrderProvider> m_order;
    std::set<CardType> m_acceptedTypes;
};

int32_t MaxDeckSize(ConfigurationProvider* configuration);

class IDeckMerger {
public:
    virtual ~IDeckMerger() = default;
    virtual Deck Merge(const Deck& a, const Deck& b) = 0;
};

// a's cards then b's, through the filter: a takes no precedence beyond its place in the order.
class DeckMerger final : public IDeckMerger {
public:
    explicit DeckMerger(std::shared_ptr<IDeckValidationFilter> filter);
    Deck Merge(const Deck& a, const Deck& b) override;

private:
    std::shared_ptr<IDeckValidationFilter> m_filter;
};

// Every id of the source, typed, in source order.
class CardIdsDeckRepository final : public IReadOnlyDeckRepository {
public:
    CardIdsDeckRepository(std::shared_ptr<ICardIdsRepository> ids, std::shared_ptr<ICardRepository> cards);
    Deck Load() override;

private:
    std::shared_ptr<ICardIdsRepository> m_ids;
    std::shared_ptr<ICardRepository> m_cards;
};

// The saved ids, typed, in saved order; no saved section is an empty deck.
class ReadOnlyPersistentDeckRepository final : public IReadOnlyDeckRepository {
public:
    ReadOnlyPersistentDeckRepository(std::shared_ptr<ICardRepository> cards, std::shared_ptr<DeckDataProvider> data);
    Deck Load() override;

private:
    std::shared_ptr<ICardRepository> m_cards;
    std::shared_ptr<DeckDataProvider> m_data;
};

// Saving replaces the saved ids and stores the player document locally.
class PersistentDeckRepository final : public IDeckRepository {
public:
    PersistentDeckRepository(std::shared_ptr<ICardRepository> cards, std::shared_ptr<DeckDataProvider> data,
                             std::shared_ptr<Player::IPlayerDataStorageController> storage);
    Deck Load() override { return m_readOnly.Load(); }
    void Save(const Deck& deck) override;

private:
    ReadOnlyPersistentDeckRepository m_readOnly;
    std::shared_ptr<DeckDataProvider> m_data;
    std::shared_ptr<Player::IPlayerDataStorageController> m_storage;
};

class ReadOnlyValidatedDeckRepository final : public IReadOnlyDeckRepository {
public:
    ReadOnlyValidatedDeckRepository(std::shared_ptr<IReadOnlyDeckRepository> inner,
                                    std::shared_ptr<IDeckValidationFilter> filter);
    Deck Load() override;

private:
    std::shared_ptr<IReadOnlyDeckRepository> m_inner;
    std::shared_ptr<IDeckValidationFilter> m_filter;
};

// Load saves the cleaned deck back into the inner repository when cleaning changed it.
class ValidatedDeckRepository final : public IDeckRepository {
public:
    ValidatedDeckRepository(std::shared_ptr<IDeckRepository> inner, std::shared_ptr<IDeckValidationFilter> filter);
    Deck Load() override;
    void Save(const Deck& deck) override;

private:
    std::shared_ptr<IDeckRepository> m_inner;
    std::shared_ptr<IDeckValidationFilter> m_filter;
};

// The default deck when it is full, else the merge of the default and the fallback decks.
class ReadOnlyCompositeDeckRepository final : public IReadOnlyDeckRepository {
public:
    ReadOnlyCompositeDeckRepository(std::shared_ptr<IReadOnlyDeckRepository> defaultRepository,
                                    std::shared_ptr<IReadOnlyDeckRepository> fallbackRepository,
                                    std::shared_ptr<IDeckMerger> merger,
                                    std::shared_ptr<ConfigurationProvider> configuration);
    Deck Load() override;

private:
    std::shared_ptr<IReadOnlyDeckRepository> m_default;
    std::shared_ptr<IReadOnlyDeckRepository> m_fallback;
    std::shared_ptr<IDeckMerger> m_merger;
    std::shared_ptr<ConfigurationProvider> m_configuration;
};

// Saves a refilled deck through the default repository only when the refill made it full.
class CompositeDeckRepository final : public IDeckRepository {
public:
    CompositeDeckRepository(std::shared_ptr<IDeckRepository> defaultRepository,
                            std::shared_ptr<IReadOnlyDeckRepository> fallbackRepository,
                            std::shared_ptr<IDeckMerger> merger, std::shared_ptr<ConfigurationProvider> configuration);
    Deck Load() override;
    void Save(const Deck& deck) override;

private:
    ReadOnlyCompositeDeckRepository m_readOnly;
    std::shared_ptr<IDeckRepository> m_default;
    std::shared_ptr<ConfigurationProvider> m_configuration;
};

// A's cards not in B (by id), each once, in A's order.
class DifferenceDeckRepository final : public IReadOnlyDeckRepository {
public:
    DifferenceDeckRepository(std::shared_ptr<IReadOnlyDeckRepository> a, std::shared_ptr<IReadOnlyDeckRepository> b);
    Deck Load() override;

private:
    std::shared_ptr<IReadOnlyDeckRepository> m_a;
    std::shared_ptr<IReadOnlyDeckRepository> m_b;
};

class DeckRepositoryFactory final {
public:
    using ConfigurationProvider = BuildYourDeck::ConfigurationProvider;
    using DeckDataProvider = BuildYourDeck::DeckDataProvider;

    // `configuration`, `logger`, `birdIds` and `spellIds` may be null (defaults, no log, no bird,
    // no spell).
    DeckRepositoryFactory(std::shared_ptr<ConfigurationProvider> configuration,
                          std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                          std::shared_ptr<DeckDataProvider> deckData, std::shared_ptr<ICardIdsRepository> ownedIds,
                          std::shared_ptr<ICardIdsRepository> allIds,
                          std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds,
                          std::shared_ptr<ICardIdsRepository> spellIds = nullptr);

    std::shared_ptr<IDeckRepository> CreateSelectedDeckRepository(
        std::shared_ptr<Player::IPlayerDataStorageController> storageController) const;
    std::shared_ptr<IReadOnlyDeckRepository> CreateReadOnlySelectedDeckRepository() const;
    // Every bird minus the read-only selected deck, in all-bird order.
    std::shared_ptr<IReadOnlyDeckRepository> CreateUnselectedDeckRepository() const;
    // Every bird minus the owned ones.
    std::shared_ptr<IReadOnlyDeckRepository> CreateLockedDeckRepository() const;
    // The owned ids as a deck, unvalidated, in the owned source's order.
    std::shared_ptr<IReadOnlyDeckRepository> CreateCardIdsDeckRepository() const;

    std::shared_ptr<IDeckValidationFilter> CreateDeckValidationFilter() const;
    std::shared_ptr<IDeckRepository> CreateDefaultRepository(
        std::shared_ptr<IDeckValidationFilter> filter,
        std::shared_ptr<Player::IPlayerDataStorageController> storageController) const;
    std::shared_ptr<IReadOnlyDeckRepository> CreateReadOnlyDefaultRepository(
        std::shared_ptr<IDeckValidationFilter> filter) const;
    std::shared_ptr<IReadOnlyDeckRepository> CreateFallbackRepository(
        std::shared_ptr<IDeckValidationFilter> filter) const;

private:
    std::shared_ptr<ConfigurationProvider> m_configuration;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::shared_ptr<DeckDataProvider> m_deckData;
    std::shared_ptr<ICardIdsRepository> m_ownedIds;
    std::shared_ptr<ICardIdsRepository> m_allIds;
    std::shared_ptr<ICardRepository> m_cards;
};

}  // namespace Brask::Tezra::BuildYourDeck
